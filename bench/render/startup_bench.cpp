// Start-up of the executable, headless: from starting the process to its end
// after the first frame, without and with drawing that frame into a PNG.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs one child to its end and returns the raw wait status: 0 only for a normal exit with code 0,
// and still -1 when the spawn fails. args[0] must be a path, because posix_spawn does not search
// PATH.
int RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which must stay unchanged until the spawn; the null
    // entry marks the end of argv.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's stderr; its stdout is still inherited.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

// Script and folders are made before the loop, so only the child runs are timed. The iterations
// share one data folder, so later runs start with whatever earlier ones left there; the process id
// keeps simultaneous benchmark processes apart.
void Startup(benchmark::State& state, const std::string& script, const std::string& scene) {
    fs::path dir = fs::temp_directory_path() / ("addon-startup-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "script.txt") << script;
    std::vector<std::string> args{ADDON_CATALOGUE_EXE, "--headless", "--scene", scene, "--script",
                                  (dir / "script.txt").string(), "--data-dir", (dir / "data").string(),
                                  "--screenshots", (dir / "shots").string(), "--seed", "1"};
    for (auto _ : state)
        if (RunOnce(args) != 0) state.SkipWithError("the run failed");
    fs::remove_all(dir);
}

void BM_StartupFirstFrame(benchmark::State& state) { Startup(state, "frames 1\n", "catalogue"); }
void BM_StartupFirstFrameDrawnToPng(benchmark::State& state) {
    Startup(state, "frames 1\nscreenshot first\n", "catalogue");
}
void BM_StartupDemoFirstFrameDrawnToPng(benchmark::State& state) {
    Startup(state, "frames 1\nscreenshot first\n", "demo");
}
// The fixed count means ten launches per benchmark instead of a number chosen by the library.
BENCHMARK(BM_StartupFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupFirstFrameDrawnToPng)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartupDemoFirstFrameDrawnToPng)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
