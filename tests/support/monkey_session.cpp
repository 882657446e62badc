/*
 * Drives the executable through random scripts, one run after another on one data folder, and
 * turns what each run leaves behind into a list of problems. A run generates its script, writes
 * the sandbox file, starts the app, checks exit status, stderr, log and data folder, then reads
 * the dumps in the order the script wrote them. The buttons in those dumps go back to the
 * generator, so the runs share both the data folder and what the generator has learnt, and their
 * order shapes the later scripts.
 */
#include "tests/support/monkey_session.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace TestSupport {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The closing slash counts: ReadDump cuts this many characters off a path, so "Canvas/Pages/Shop"
// gives "Shop", while "Canvas/Pages/Shop/Buy" has a further slash and is skipped.
const std::string PAGES = "Canvas/Pages/";
const char* const FULL_SCREEN_CREATIVES[] = {"InterstitialAd", "RewardedAd", "AppOpenAd"};
// Note drops what comes after the twentieth problem, so the checks that run first win the places.
constexpr size_t MAX_PROBLEMS = 20;

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test has to come first: for a shorter text the subtraction would wrap and compare
    // would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void Note(std::vector<std::string>& problems, std::string problem) {
    if (problems.size() < MAX_PROBLEMS) problems.push_back(std::move(problem));
}

// Pages and creatives of a dump into the segment; and whether the game clock
// stands still with no full-screen creative to explain it.
bool ReadDump(const json& dump, MonkeySegment& segment) {
    bool fullScreenShown = false;
    for (const json& o : dump["objects"]) {
        const std::string path = o.value("path", ""), name = o.value("name", "");
        if (path.rfind(PAGES, 0) == 0 && path.find('/', PAGES.size()) == std::string::npos)
            segment.pages.insert(path.substr(PAGES.size()));
        for (const json& c : o.value("components", json::array()))
            if (c.value("type", "") == "SandboxCreative")
                segment.creatives.insert(c.value("network", "?") + " " + c.value("format", "?"));
        for (const char* creative : FULL_SCREEN_CREATIVES)
            if (name == creative && o.value("visible", false)) fullScreenShown = true;
    }
    // A dump without a time scale counts as running at 1.
    return dump.value("timeScale", 1.0) != 1.0 && !fullScreenShown;
}

}  // namespace

std::vector<std::string> TemporaryFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    // An error, such as a missing folder, ends the walk without throwing; the files found so far
    // are still returned.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (EndsWith(name, ".temp") || EndsWith(name, ".writing")) found.push_back(it->path().string());
    }
    return found;
}

std::vector<std::string> MonkeyProblems(const AppRun& run, const std::string& dataDir,
                                        const std::vector<std::string>& allowedErrors) {
    std::vector<std::string> problems;
    if (run.timedOut) Note(problems, "the run did not end in time");
    else if (run.exitCode != 0)
        Note(problems, "exit status " + std::to_string(run.exitCode) + ": " + run.LastStderrLine());
    // One excerpt for each marker, from its first occurrence: found at 500, it covers 300 to 1499;
    // found at 50, it starts at 0.
    for (const char* report : {"Sanitizer", "runtime error:"})
        if (auto at = run.stderrText.find(report); at != std::string::npos)
            Note(problems, "sanitizer: " + run.stderrText.substr(at > 200 ? at - 200 : 0, 1200));
    for (const AppLogLine& line : run.log) {
        if (line.level != "error" && line.level != "exception") continue;
        bool allowed = false;
        // The whole message must be equal; a part of it does not match.
        for (const std::string& message : allowedErrors) allowed = allowed || line.message == message;
        if (!allowed)
            Note(problems, "frame " + std::to_string(line.frame) + " " + line.level +
                               (line.kind.empty() ? "" : " (" + line.kind + ")") + ": " + line.message);
    }
    for (const std::string& file : TemporaryFilesIn(dataDir)) Note(problems, "temporary file left: " + file);
    return problems;
}

void KeepFailedRun(const AppRun& run, const std::string& name, const std::vector<std::string>& more) {
    const char* keep = std::getenv("MONKEY_KEEP_FAILURES");
    if (!keep) return;
    std::error_code ec;
    const fs::path into = fs::path(keep) / name;
    fs::create_directories(into, ec);
    fs::copy(run.Folder(), into, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    // The prefix keeps these apart from the run's own files: the session's data folder arrives as
    // "kept_data".
    for (const std::string& path : more)
        fs::copy(path, into / ("kept_" + fs::path(path).filename().string()), fs::copy_options::recursive, ec);
}

MonkeySession::MonkeySession(uint64_t seed) : _seed(seed), _script(seed) {
    fs::create_directories(DataDir());
}

MonkeySegment MonkeySession::Run(const MonkeySegmentOptions& options) {
    MonkeySegment segment;
    segment.name = options.name;
    const int index = _runs++;
    const std::string prefix = options.name + "_";
    segment.script = _script.Generate(options.seconds, prefix);
    const std::string sandbox = _dir / (options.name + "_sandbox.json");
    WriteFile(sandbox, options.sandbox);
    // Seed 7 gives its runs 7000, 7001 and so on, apart from those of seed 8 for the first 1000
    // runs.
    std::vector<std::string> arguments{"--data-dir", DataDir(), "--ads-sandbox", sandbox, "--seed",
                                       std::to_string(_seed * 1000 + index)};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    segment.run = RunApp({.script = segment.script.text, .arguments = arguments, .timeoutSeconds = options.timeoutSeconds});
    segment.problems = MonkeyProblems(segment.run, DataDir(), options.allowedErrors);
    if (!segment.problems.empty()) KeepFailedRun(segment.run, options.name, {sandbox, DataDir()});

    // What the pages looked like teaches the generator where to tap next time.
    bool ended = segment.run.exitCode == 0;
    for (const std::string& name : segment.script.dumps) {
        std::string text = segment.run.ReadOutput(name);
        // A missing dump is a problem just for a run that ended with status 0, since one that
        // stopped early may not have reached it.
        if (text.empty()) {
            if (ended) Note(segment.problems, "dump missing: " + name);
            continue;
        }
        // With exceptions off, broken text comes back as a discarded value instead of throwing.
        json dump = json::parse(text, nullptr, false);
        if (dump.is_discarded()) {
            Note(segment.problems, "dump not JSON: " + name);
            continue;
        }
        // Called for every dump because it also collects pages and creatives; its answer counts
        // for the last one, taken after the quiet wait.
        bool stillWithoutCreative = ReadDump(dump, segment);
        if (stillWithoutCreative && name == segment.script.dumps.back())
            Note(segment.problems, "after the quiet end the time scale is " +
                                       std::to_string(dump.value("timeScale", 1.0)) + " with no creative shown");
        // The same size as the MonkeyScript defaults that `_script` is built with; change them
        // together.
        _script.AddTargets(ButtonsInDump(text, 1080, 2400));
    }
    return segment;
}

}  // namespace TestSupport
