#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace TestSupport {

// Where the executable is: the test target says so with ADDON_CATALOGUE_EXE
// (a $<TARGET_FILE:addon-catalogue> definition), else the build tree's usual place.
inline std::string DefaultAppExecutable() {
#ifdef ADDON_CATALOGUE_EXE
    return ADDON_CATALOGUE_EXE;
#elif defined(ADDON_BINARY_DIR)
    return std::string(ADDON_BINARY_DIR) + "/app/addon-catalogue";
#else
    return "addon-catalogue";
#endif
}

// One line of the run's JSON-lines log.
struct AppLogLine {
    long long frame = 0;
    double time = 0;
    std::string level;
    std::string message;
    std::string kind;
};

// Every member has a default ({} at least), so callers name only what they change.
struct AppRunOptions {
    std::string script{};                  // the script text, written to a file in the run folder
    std::vector<std::string> arguments{};  // more options (they may repeat and override the defaults)
    bool passScript = true;                // false: no --script (the built-in tour runs)
    bool passSeed = true;                  // --seed 1 unless false
    bool passLog = true;                   // --log <run>/log.jsonl unless false (the log then goes to stderr)
    std::string executable = DefaultAppExecutable();
    std::vector<std::string> launcher{};   // words before the executable (a command that runs it), looked up on PATH
    int timeoutSeconds = 120;
};

// A finished run of the executable, headless, in a fresh temporary folder:
//   <run>/script.txt, <run>/data (the data folder), <run>/analytics.jsonl,
//   <run>/log.jsonl, <run>/screenshots; the working folder is <run>, so a
//   `dump NAME` lands in <run>/NAME.
struct AppRun {
    int exitCode = -1;
    bool timedOut = false;
    long peakMemoryKb = 0;  // the child's peak resident memory (ru_maxrss), once it has ended
    std::string stdoutText;
    std::string stderrText;
    std::vector<AppLogLine> log;

    std::string Folder() const { return _dir->Path().string(); }
    std::string DataDir() const { return Folder() + "/data"; }
    std::string ScreenshotsDir() const { return Folder() + "/screenshots"; }
    std::string Path(const std::string& name) const { return Folder() + "/" + name; }
    // A file the run wrote (a dump, the analytics file), or "" when absent.
    std::string ReadOutput(const std::string& name) const;
    bool HasScreenshot(const std::string& name) const;
    // The last non-empty line of stderr (the reason of exit status 1).
    std::string LastStderrLine() const;
    // Lines of the log whose message contains the text.
    int CountLog(const std::string& text) const;
    // The log's lines reduced to "frame level message", for comparing runs.
    std::vector<std::string> LogSignature() const;

    std::shared_ptr<TempDir> _dir;
};

// Runs the executable with --headless, --script, --data-dir, --analytics,
// --log, --seed 1, --screenshots and --assets (the source tree's assets) pointing into
// the run folder, then the extra arguments.
AppRun RunApp(const AppRunOptions& options);

}  // namespace TestSupport
