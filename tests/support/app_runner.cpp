/*
 * Runs the application as a child process and gathers what it left behind. RunApp builds the
 * command line, forks, polls until the child ends or the time limit passes, then reads the output
 * files and the JSON-lines log into an AppRun. The query methods work on that result, either on
 * the text already loaded or on files in the run folder, which the AppRun and its copies share
 * through _dir.
 */
#include "tests/support/app_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace TestSupport {

// An absolute name is taken as it is and any other is looked up in the run folder. The error_code
// overload keeps a failed lookup from throwing.
std::string AppRun::ReadOutput(const std::string& name) const {
    std::error_code ec;
    std::string path = std::filesystem::path(name).is_absolute() ? name : Path(name);
    if (!std::filesystem::exists(path, ec)) return "";
    return ReadFile(path);
}

bool AppRun::HasScreenshot(const std::string& name) const {
    std::error_code ec;
    // On failure file_size returns the largest unsigned value, which is above zero, so the check
    // of ec is what rules out a missing file.
    return std::filesystem::file_size(ScreenshotsDir() + "/" + name + ".png", ec) > 0 && !ec;
}

std::string AppRun::LastStderrLine() const {
    std::istringstream in(stderrText);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// Counts lines, not occurrences: a message that holds the text twice adds one.
int AppRun::CountLog(const std::string& text) const {
    int n = 0;
    for (const AppLogLine& line : log)
        if (line.message.find(text) != std::string::npos) ++n;
    return n;
}

// Time and kind are left out, so runs that differ only in those compare as equal.
std::vector<std::string> AppRun::LogSignature() const {
    std::vector<std::string> lines;
    for (const AppLogLine& line : log)
        lines.push_back(std::to_string(line.frame) + " " + line.level + " " + line.message);
    return lines;
}

AppRun RunApp(const AppRunOptions& options) {
    AppRun run;
    // Comes first because Folder() and the path helpers built on it dereference _dir.
    run._dir = std::make_shared<TempDir>();
    const std::string folder = run.Folder();
    std::filesystem::create_directories(run.DataDir());

    std::vector<std::string> args{options.executable, "--headless",
                                  "--data-dir", run.DataDir(),
                                  "--analytics", run.Path("analytics.jsonl"),
                                  "--screenshots", run.ScreenshotsDir(),
                                  "--assets", std::string(ADDON_SOURCE_DIR) + "/assets"};
    if (options.passScript) {
        WriteFile(run.Path("script.txt"), options.script);
        args.insert(args.end(), {"--script", run.Path("script.txt")});
    }
    if (options.passLog) args.insert(args.end(), {"--log", run.Path("log.jsonl")});
    if (options.passSeed) args.insert(args.end(), {"--seed", "1"});
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());

    const std::string out = run.Path("stdout.txt"), err = run.Path("stderr.txt");
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child: its own folder and output files, then the executable.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0) ::_exit(126);
        ::dup2(o, 1);
        ::dup2(e, 2);
        // The pointers refer to strings in options and args, which live until execvp replaces the
        // process. Launcher words go first, so argv[0] is the launcher when there is one, and the
        // closing null is required by execvp.
        std::vector<char*> argv;
        for (auto& a : options.launcher) argv.push_back(const_cast<char*>(a.c_str()));
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // If fork fails, this block is skipped and exitCode keeps its -1.
    if (pid > 0) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
        int status = 0;
        struct rusage usage {};
        while (true) {
            // WNOHANG returns at once while the child still runs, which leaves room to check the
            // deadline every 5 ms or so.
            pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
            if (done == pid) break;
            // After the kill a blocking wait reaps the child and still fills in its usage;
            // exitCode stays -1.
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::wait4(pid, &status, 0, &usage);
                run.timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        run.peakMemoryKb = usage.ru_maxrss;
        // Death by a signal is reported as a shell does it: signal 11 gives 139.
        if (!run.timedOut) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    run.stdoutText = ReadFile(out);
    run.stderrText = ReadFile(err);
    std::istringstream logLines(run.ReadOutput("log.jsonl"));
    std::string line;
    while (std::getline(logLines, line)) {
        // With exceptions switched off, a line that does not parse, such as one cut short by a
        // kill, is skipped.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) continue;
        AppLogLine entry;
        // value() converts to the type of its default, so 0LL keeps the frame number from being
        // narrowed to int.
        entry.frame = json.value("frame", 0LL);
        entry.time = json.value("time", 0.0);
        entry.level = json.value("level", "");
        entry.message = json.value("message", "");
        entry.kind = json.value("kind", "");
        run.log.push_back(std::move(entry));
    }
    return run;
}

}  // namespace TestSupport
