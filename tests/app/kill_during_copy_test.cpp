// Kills the application with SIGKILL at many moments of a run that copies a
// large add-on file and writes the preferences, then checks what a kill may
// leave behind: the copy is absent or complete, the preferences file reads,
// and the next start removes the temporary file of a cut-short copy and
// installs cleanly.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/random.h"
#include "tests/app/install_runs.h"
#include "tests/support/app_runner.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int RUNS = 60;
constexpr int PARALLEL = 4;
constexpr int64_t PACKAGE_BYTES = 64 << 20;
const std::string COPY = "addons/castle.addonpkg";
const std::string NO_FILL_SANDBOX = std::string(ADDON_SOURCE_DIR) + "/tests/app/no_fill_sandbox.json";

// Splash, the sound switch twice, the list, the add-on page, the installer
// until its bar is full, back to the settings and the sound switch eight
// times more: the preferences file is written before and after the copy.
const char* SCRIPT = R"(await TapToContinueText 10
tap TapToContinueText
wait 0.5
tap OpenSettingsButton
wait 0.5
tap SoundVolumeButton
frames 2
tap SoundVolumeButton
frames 2
tap ReturnButton
wait 0.5
tap OpenAddonsButton
wait 0.5
await Addon:Castle 5
tap Addon:Castle
wait 0.5
tap OpenAddonInstallerButton
await AddonInstaller/SafeZone/LoadingBar/FullLoadedProgressBar 10
key back
wait 0.5
key back
wait 0.5
key back
wait 0.5
tap OpenSettingsButton
wait 0.5
tap SoundVolumeButton
tap SoundVolumeButton
tap SoundVolumeButton
tap SoundVolumeButton
tap SoundVolumeButton
tap SoundVolumeButton
tap SoundVolumeButton
tap SoundVolumeButton
frames 2
)";

// Seeds whose first draw of the install button's gate opens the installer
// at once (at most 50 of 100), the first `count` of them.
std::vector<std::string> DirectInstallSeeds(int count) {
    std::vector<std::string> seeds;
    for (uint64_t seed = 1; static_cast<int>(seeds.size()) < count; ++seed) {
        Engine::RandomSource probe(seed);
        if (probe.Stream("ad chance").Range(0.0f, 100.0f) <= 50.0f) seeds.push_back(std::to_string(seed));
    }
    return seeds;
}

// The file holds `expected` whole, or with `prefix`, its start.
bool SameContents(const std::string& path, const std::string& expected, bool prefix = false) {
    std::error_code error;
    uintmax_t size = fs::file_size(path, error);
    if (error || size > expected.size() || (!prefix && size != expected.size())) return false;
    std::ifstream in(path, std::ios::binary);
    std::string chunk(1 << 20, '\0');
    size_t at = 0;
    while (at < size) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        size_t got = static_cast<size_t>(in.gcount());
        if (got == 0 || expected.compare(at, got, chunk, 0, got) != 0) return false;
        at += got;
    }
    return true;
}

// Absent, or a flat JSON object of integers.
bool PreferencesRead(const std::string& dataDir, std::string& why) {
    const std::string path = dataDir + "/preferences.json";
    if (!fs::exists(path)) return true;
    auto document = nlohmann::json::parse(TestSupport::ReadFile(path), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        why = "not a JSON object: " + TestSupport::ReadFile(path);
        return false;
    }
    for (const auto& [key, value] : document.items())
        if (!value.is_number_integer()) {
            why = "the value of " + key + " is not an integer";
            return false;
        }
    return true;
}

// One started executable. Only this pid is ever signalled, and only before
// it has been waited for, so that it cannot have been reused.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::string& folder) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (entry.rfind("SDL_", 0) != 0) env.push_back(entry);
        }
        env.insert(env.end(), {"SDL_VIDEODRIVER=dummy", "SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"});
        // Everything the child needs is made before the fork: it only
        // changes folder, redirects its output and executes.
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const std::string out = folder + "/stderr.txt";
        _pid = ::fork();
        if (_pid == 0) {
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int nul = ::open("/dev/null", O_RDWR);
            if (o < 0 || nul < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
            ::dup2(nul, 0);
            ::dup2(nul, 1);
            ::dup2(o, 2);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Child() {
        if (_pid > 0 && !_status) Kill();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return _pid > 0; }
    // True once the process has ended by itself (reaps it).
    bool Exited() {
        if (_status) return true;
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) _status = status;
        return _status.has_value();
    }
    // SIGKILL unless it has already ended; answers whether it was still running.
    bool Kill() {
        if (Exited()) return false;
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _status = status;
        return !(WIFEXITED(status));
    }
    // Waits for the end, killing it after `limit`; the exit code or -1.
    int Wait(Seconds limit) {
        auto deadline = Clock::now() + limit;
        while (!Exited()) {
            if (Clock::now() > deadline) {
                Kill();
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return WIFEXITED(*_status) ? WEXITSTATUS(*_status) : -1;
    }

private:
    pid_t _pid = -1;
    std::optional<int> _status;
};

enum class Moment { BeforeCopy, MidCopy, AfterCopy, Finished };

const char* MomentName(Moment moment) {
    switch (moment) {
        case Moment::BeforeCopy: return "before the copy";
        case Moment::MidCopy: return "mid-copy";
        case Moment::AfterCopy: return "after the copy";
        case Moment::Finished: return "not killed (ended first)";
    }
    return "?";
}

// What a kill's delay counts from.
enum class Anchor { Launch, CopyStart, CopyEnd };

const char* AnchorName(Anchor anchor) {
    switch (anchor) {
        case Anchor::Launch: return "the launch";
        case Anchor::CopyStart: return "the copy started";
        case Anchor::CopyEnd: return "the copy was in place";
    }
    return "?";
}

struct KillRun {
    Anchor anchor = Anchor::Launch;
    Seconds delay{0};
    // What was found.
    Moment moment = Moment::BeforeCopy;
    bool inPreferencesWrite = false;
    int leftovers = 0;
    std::vector<std::string> failures;
};

class KillDuringCopyTest : public ::testing::Test {
protected:
    std::vector<std::string> Arguments(const std::string& folder, const std::string& seed) const {
        return {TestSupport::DefaultAppExecutable(),
                "--headless",
                "--fixed-dt", "0.016666666666666666",
                "--script", scriptPath,
                "--data-dir", folder + "/data",
                "--analytics", folder + "/analytics.jsonl",
                "--log", folder + "/log.jsonl",
                "--screenshots", folder + "/screenshots",
                "--assets", assets.Path(),
                "--ads-sandbox", NO_FILL_SANDBOX,
                "--game-handler", "none",
                "--seed", seed};
    }

    void SetUp() override {
        scriptPath = scriptDir / "script.txt";
        TestSupport::WriteFile(scriptPath, SCRIPT);
    }

    TestSupport::TempDir scriptDir;
    std::string scriptPath;
    InstallRuns::LargePackageAssets assets{PACKAGE_BYTES};
    std::vector<std::string> seeds = DirectInstallSeeds(2);
};

// The files the start-up sweep reports in a run's log, at frame 0.
std::vector<std::string> RemovalsBeforeTheFirstFrame(const std::string& logPath) {
    static const std::string PREFIX = "Removed the temporary file ";
    std::vector<std::string> paths;
    std::istringstream lines(TestSupport::ReadFile(logPath));
    for (std::string line; std::getline(lines, line);) {
        auto entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_discarded() || !entry.is_object()) continue;
        std::string message = entry.value("message", "");
        if (message.rfind(PREFIX, 0) == 0 && entry.value("frame", -1) == 0 && entry.value("level", "") == "info")
            paths.push_back(message.substr(PREFIX.size()));
    }
    return paths;
}

// Waits until a temporary file or the copy shows in the add-on folder (or
// with `whole`, the copy alone), or the process ends; answers whether it
// showed.
bool AwaitCopy(Child& child, const std::string& addons, const std::string& copy, bool whole, Seconds limit) {
    auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (fs::exists(copy) || (!whole && !InstallRuns::TemporaryFilesIn(addons).empty())) return true;
        if (child.Exited()) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return false;
}

TEST_F(KillDuringCopyTest, AKillLeavesTheCopyAbsentOrWholeAndTheNextStartSweepsAndInstalls) {
    // A run left to its end: it must succeed, and it gives the times the
    // kills are spread over.
    Seconds toCopyStart{0}, copyTime{0}, afterCopy{0};
    {
        TestSupport::TempDir folder;
        const std::string addons = folder / "data/addons", copy = folder / ("data/" + COPY);
        auto start = Clock::now();
        Child child(Arguments(folder.Path().string(), seeds[0]), folder.Path().string());
        ASSERT_TRUE(child.Started());
        ASSERT_TRUE(AwaitCopy(child, addons, copy, false, Seconds(60))) << TestSupport::ReadFile(folder / "stderr.txt");
        auto copyStart = Clock::now();
        ASSERT_TRUE(AwaitCopy(child, addons, copy, true, Seconds(60))) << TestSupport::ReadFile(folder / "stderr.txt");
        auto copyEnd = Clock::now();
        ASSERT_EQ(child.Wait(Seconds(60)), 0) << TestSupport::ReadFile(folder / "stderr.txt");
        toCopyStart = copyStart - start;
        copyTime = copyEnd - copyStart;
        afterCopy = Clock::now() - copyEnd;
        ASSERT_TRUE(SameContents(copy, assets.Contents()));
        ASSERT_TRUE(InstallRuns::TemporaryFilesIn(addons).empty());
    }

    // Half of the kills fall within the copy, a quarter before it and a
    // quarter after it (the preferences are written then); the delays come
    // from a fixed seed. Where each kill really fell is read from the data
    // folder afterwards. The copy's own time (its flush to disk above all)
    // varies with what else the machine writes, so the kills meant for the
    // copy are spread over the first half of the measured time: a copy that
    // runs up to twice as fast as the measured one still takes them.
    std::vector<KillRun> runs(RUNS);
    std::mt19937_64 random(77);
    for (int i = 0; i < RUNS; ++i) {
        runs[i].anchor = i % 4 == 0 ? Anchor::Launch : i % 4 == 2 ? Anchor::CopyEnd : Anchor::CopyStart;
        Seconds span = runs[i].anchor == Anchor::Launch      ? toCopyStart
                       : runs[i].anchor == Anchor::CopyStart ? copyTime / 2
                                                             : afterCopy;
        runs[i].delay = span * std::uniform_real_distribution<double>(0.0, 1.0)(random);
    }

    std::atomic<int> next{0};
    auto worker = [&] {
        for (int i = next++; i < RUNS; i = next++) {
            KillRun& run = runs[i];
            auto fail = [&](const std::string& what) { run.failures.push_back(what); };
            TestSupport::TempDir folder;
            const std::string dataDir = folder / "data", addons = folder / "data/addons",
                              copy = folder / ("data/" + COPY);
            {
                auto start = Clock::now();
                Child child(Arguments(folder.Path().string(), seeds[0]), folder.Path().string());
                if (!child.Started()) {
                    fail("could not start");
                    continue;
                }
                bool end = run.anchor == Anchor::CopyEnd;
                if (run.anchor != Anchor::Launch && !AwaitCopy(child, addons, copy, end, Seconds(60))) {
                    fail(end ? "the copy never came into place" : "the copy never started");
                    continue;
                }
                auto killAt = (run.anchor == Anchor::Launch ? start : Clock::now()) + run.delay;
                while (Clock::now() < killAt && !child.Exited())
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                if (!child.Kill()) run.moment = Moment::Finished;
            }

            // What the kill left.
            std::vector<std::string> temporary = InstallRuns::TemporaryFilesIn(addons);
            run.leftovers = static_cast<int>(temporary.size());
            run.inPreferencesWrite = fs::exists(dataDir + "/preferences.json.writing");
            bool hasCopy = fs::exists(copy);
            if (run.moment != Moment::Finished)
                run.moment = !temporary.empty() ? Moment::MidCopy : hasCopy ? Moment::AfterCopy : Moment::BeforeCopy;
            if (hasCopy && !SameContents(copy, assets.Contents())) fail("the copy differs from the package file");
            if (temporary.size() > 1) fail("more than one temporary file");
            for (const std::string& path : temporary)
                if (!SameContents(path, assets.Contents(), true)) fail("the partial copy is not the file's start");
            std::string why;
            if (!PreferencesRead(dataDir, why)) fail("the preferences file does not read: " + why);

            // The next start, with another temporary name: the leftover goes
            // before the first frame and the install completes.
            Child again(Arguments(folder.Path().string(), seeds[1]), folder.Path().string());
            int code = again.Wait(Seconds(60));
            if (code != 0) fail("the next start ended with " + std::to_string(code) + ": " +
                                TestSupport::ReadFile(folder / "stderr.txt"));
            std::vector<std::string> removedAtStart = RemovalsBeforeTheFirstFrame(folder / "log.jsonl");
            for (const std::string& path : temporary) {
                if (fs::exists(path)) fail("the temporary file " + path + " is still there");
                if (std::find(removedAtStart.begin(), removedAtStart.end(), path) == removedAtStart.end())
                    fail("no log line at frame 0 for the removal of " + path);
            }
            if (removedAtStart.size() != temporary.size()) fail("the next start removed other files");
            if (!InstallRuns::TemporaryFilesIn(addons).empty() || !InstallRuns::TemporaryFilesIn(dataDir).empty())
                fail("a temporary file is left after the next start");
            if (!SameContents(copy, assets.Contents())) fail("the next start did not leave a whole copy");
            if (!PreferencesRead(dataDir, why)) fail("the preferences file does not read after the next start: " + why);
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < PARALLEL; ++t) workers.emplace_back(worker);
    for (auto& w : workers) w.join();

    int counts[4] = {0, 0, 0, 0}, inPreferences = 0, swept = 0;
    for (int i = 0; i < RUNS; ++i) {
        const KillRun& run = runs[i];
        ++counts[static_cast<int>(run.moment)];
        inPreferences += run.inPreferencesWrite;
        swept += run.leftovers;
        if (std::getenv("KILL_TEST_VERBOSE"))
            std::printf("run %d: %.4f s after %s, %s%s\n", i, run.delay.count(), AnchorName(run.anchor),
                        MomentName(run.moment), run.inPreferencesWrite ? ", in a preferences write" : "");
        for (const std::string& failure : run.failures)
            ADD_FAILURE() << "run " << i << " (killed " << run.delay.count() << " s after "
                          << AnchorName(run.anchor) << ", " << MomentName(run.moment)
                          << "): " << failure;
    }
    std::printf("kill runs: %d; to the copy %.3f s, copy %.3f s, after it %.3f s; killed before the copy %d, mid-copy %d, after it %d, "
                "ended first %d; during a preferences write %d; temporary files swept at the next start %d\n",
                RUNS, toCopyStart.count(), copyTime.count(), afterCopy.count(), counts[0], counts[1], counts[2],
                counts[3], inPreferences, swept);
    // The kills must have hit the copy itself, and the other moments too.
    EXPECT_GE(counts[static_cast<int>(Moment::MidCopy)], RUNS / 4);
    EXPECT_GE(counts[static_cast<int>(Moment::BeforeCopy)], 1);
    EXPECT_GE(counts[static_cast<int>(Moment::AfterCopy)] + counts[static_cast<int>(Moment::Finished)], 1);
}

}  // namespace
