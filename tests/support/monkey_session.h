#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/monkey_script.h"
#include "tests/support/temp_dir.h"

namespace TestSupport {

// How one run of a session went.
struct MonkeySegment {
    std::string name;
    AppRun run;
    MonkeyScriptText script;
    std::vector<std::string> problems;  // each fault found, one line each; empty when the run was clean
    std::set<std::string> pages;        // page roots its dumps show
    std::set<std::string> creatives;    // "network format" of the creatives its dumps show
};

// Every member has a default ({} at least), so callers name only what they change.
struct MonkeySegmentOptions {
    std::string name{};                        // names the sandbox file and the dumps
    std::string sandbox{};                     // the ad sandbox file's contents
    double seconds = 60;                       // virtual time of the random part
    std::vector<std::string> allowedErrors{};  // error and exception messages the sandbox stages
    std::vector<std::string> arguments{};      // more options of the executable (locale, safe area ...)
    int timeoutSeconds = 120;                  // wall time before the run is killed
};

// A long random session made of runs of the executable on one data folder,
// each with its own ad sandbox file and seed. Every run's script comes from
// one generator, which learns the buttons of the pages the earlier runs
// reached from their dumps. A run with problems is kept (KeepFailedRun)
// with its sandbox file and the session's data folder.
class MonkeySession {
public:
    explicit MonkeySession(uint64_t seed);

    MonkeySegment Run(const MonkeySegmentOptions& options);

    std::string DataDir() const { return _dir / "data"; }
    MonkeyScript& Script() { return _script; }

private:
    TempDir _dir;
    uint64_t _seed;
    int _runs = 0;
    MonkeyScript _script;
};

// With MONKEY_KEEP_FAILURES=DIR in the environment, copies the run's folder
// (script, log, output, dumps) and the `more` files or folders into
// DIR/<name>, so that the evidence outlives the run (the same seed and script
// give the same run again). Does nothing otherwise.
void KeepFailedRun(const AppRun& run, const std::string& name, const std::vector<std::string>& more = {});

// Files in the folder or below it that a write in progress uses
// (".temp" copies, ".writing" preferences): none may outlive a run.
std::vector<std::string> TemporaryFilesIn(const std::string& folder);

// The faults of a finished run: it did not end with status 0, a sanitizer
// spoke, the log has an error or exception not in `allowedErrors`, a
// temporary file is left in the data folder.
std::vector<std::string> MonkeyProblems(const AppRun& run, const std::string& dataDir,
                                        const std::vector<std::string>& allowedErrors);

}  // namespace TestSupport
