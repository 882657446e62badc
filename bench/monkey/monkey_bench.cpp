// The monkey for 30 minutes of virtual time in one process: the executable
// headless with a generated random script while the ad sandbox mixes fill,
// no fill, load errors that are retried for ever and display failures per
// format and network. The peak resident memory is read from the child's
// ru_maxrss after runs of the same script stopped at 1, 5 and 15 minutes and
// run to its end at 30, so the figures show whether memory grows after the
// first minutes. Only the 30-minute run is timed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/monkey_script.h"
#include "tests/support/monkey_session.h"
#include "tests/support/temp_dir.h"

namespace {

using TestSupport::AppRun;
using TestSupport::MonkeyScript;
using TestSupport::MonkeySession;

const char* SANDBOX = R"({
  "admob": {
    "app_open": {"fail_first": 3, "error_code": 2, "latency": 0.3, "auto_close": 2},
    "interstitial": {"latency": 0.5, "show": "fail", "display_error": "Display failed"},
    "rewarded": {"fail_first": 2, "latency": 1, "reward_after": 1, "auto_close": 3},
    "banner": {"fail_first": 4, "error_message": "Banner request timed out", "latency": 0.2},
    "native": {"load": "error", "error_code": 2, "error_message": "Network error", "latency": 0.1}
  },
  "quarlo": {
    "interstitial": {"latency": 0.4, "auto_close": 1.5},
    "rewarded": {"show": "fail", "show_error": "internal"},
    "banner": {"load": "no-fill"}
  }
})";

constexpr uint64_t SEED = 11;
constexpr int SESSION_MINUTES = 30;
// Where the peak is read: the same 30-minute script stops there with `quit`,
// so that every run parses the same script and differs only in how long the
// session went on.
const std::vector<int> MARK_MINUTES{1, 5, 15, 30};

// The script up to the first dump at or after `minutes`, then `quit`.
std::string StopAfter(const TestSupport::MonkeyScriptText& script, int minutes) {
    for (size_t i = 0; i < script.dumps.size(); ++i) {
        if (script.dumpFrames[i] < minutes * 3600LL) continue;
        std::string line = "dump " + script.dumps[i] + "\n";
        size_t at = script.text.find(line);
        if (at == std::string::npos) break;
        return script.text.substr(0, at + line.size()) + "quit\n" + script.text.substr(at + line.size());
    }
    return script.text;
}

void BM_MonkeyThirtyMinutes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A few short runs first teach the generator where the buttons are.
        MonkeySession discovery(SEED);
        for (int i = 0; i < 3; ++i) {
            auto segment = discovery.Run({.name = "discovery" + std::to_string(i), .sandbox = SANDBOX, .seconds = 90,
                                          .allowedErrors = {}, .timeoutSeconds = 120});
            if (!segment.problems.empty()) {
                state.SkipWithError(("discovery run: " + segment.problems.front()).c_str());
                return;
            }
        }
        TestSupport::TempDir dir;
        TestSupport::WriteFile(dir / "sandbox.json", SANDBOX);
        auto script = discovery.Script().Generate(SESSION_MINUTES * 60.0, "monkey_", 30);
        for (int minutes : MARK_MINUTES) {
            const bool timed = minutes == SESSION_MINUTES;
            if (timed) state.ResumeTiming();
            AppRun run = TestSupport::RunApp({.script = StopAfter(script, minutes),
                                              .arguments = {"--ads-sandbox", dir / "sandbox.json", "--seed", "5"},
                                              .timeoutSeconds = 1800});
            if (timed) state.PauseTiming();
            auto problems = TestSupport::MonkeyProblems(run, run.DataDir(), {});
            if (!problems.empty()) {
                TestSupport::KeepFailedRun(run, "bench_" + std::to_string(minutes) + "min", {dir / "sandbox.json"});
                state.SkipWithError((std::to_string(minutes) + "-minute run: " + problems.front()).c_str());
                return;
            }
            state.counters["peak_MiB_at_" + std::to_string(minutes) + "min"] = run.peakMemoryKb / 1024.0;
            if (timed)
                state.counters["virtual_s_per_wall_s"] =
                    benchmark::Counter(script.frames / 60.0, benchmark::Counter::kIsRate);
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MonkeyThirtyMinutes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
