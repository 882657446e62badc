// Copying a large add-on file through FileLoader against `cp` of the same
// file followed by `sync` of the copy, in the same run (FileLoader flushes its
// copy to the device before it counts, so `cp` alone is no fair yardstick),
// with the peak memory of the process and the main thread's work per frame
// during the copy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <vector>
#include <ctime>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/world.h"
#include "bench/loaders/bench_workspace.h"
#include "install/loaders/file_loader.h"

extern char** environ;

using namespace Scripts::FileLoaders;

namespace {

using namespace LoaderBench;

// CPU time of the calling thread: its own work, without the time it was
// preempted on a busy machine.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct LoaderRun {
    double seconds = 0;
    double startMs = 0;  // the Load call itself: folders, temporary file, worker start
    double maxFrameMs = 0;     // wall time, preemption included
    double maxFrameCpuMs = 0;  // the main thread's own work
    double meanFrameMs = 0;
    int64_t frames = 0;
    int64_t framesOver2ms = 0;
    bool ok = false;
};

// One copy through FileLoader on the real clock, ticking frames until it ends.
LoaderRun CopyWithFileLoader(Engine::World& world, Workspace& workspace) {
    std::filesystem::remove(workspace.Data() + "/addon.addonpkg");
    LoaderRun run;
    FileLoader loader("addon.addonpkg");
    auto start = Clock::now();
    auto task = loader.Load({});
    run.startMs = Seconds(Clock::now() - start) * 1000;
    double totalFrameMs = 0;
    while (!task.IsCompleted()) {
        auto frameStart = Clock::now();
        double cpuStart = ThreadCpuMs();
        world.Tick();
        double ms = Seconds(Clock::now() - frameStart) * 1000;
        run.maxFrameCpuMs = std::max(run.maxFrameCpuMs, ThreadCpuMs() - cpuStart);
        run.maxFrameMs = std::max(run.maxFrameMs, ms);
        if (ms > 2.0) ++run.framesOver2ms;
        totalFrameMs += ms;
        ++run.frames;
    }
    run.seconds = Seconds(Clock::now() - start);
    run.meanFrameMs = totalFrameMs / static_cast<double>(std::max<int64_t>(1, run.frames));
    run.ok = task.Result() == LoadResult::Success;
    return run;
}

// Runs a command to its end; false when it failed.
bool Run(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct CpRun {
    double cpSeconds = -1;    // `cp` alone
    double syncSeconds = -1;  // then `sync` of the copy
};

CpRun CopyWithCpAndSync(Workspace& workspace) {
    std::string target = workspace.Data() + "/cp.addonpkg";
    std::filesystem::remove(target);
    CpRun run;
    auto start = Clock::now();
    if (Run({"cp", workspace.Source(), target})) {
        auto copied = Clock::now();
        run.cpSeconds = Seconds(copied - start);
        if (Run({"sync", target})) run.syncSeconds = Seconds(Clock::now() - copied);
    }
    std::filesystem::remove(target);
    return run;
}

// Arg: file size in MiB. Alternates FileLoader and cp-then-sync copies of the
// same file.
void BM_FileLoaderAgainstCp(benchmark::State& state) {
    std::string message;
    if (!Workspace::EnoughSpace(&message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    const int64_t megabytes = state.range(0);
    Workspace workspace(megabytes);
    Engine::World world;
    world.GetClock().SetReal();
    world.Paths().persistentDataFolder = workspace.Data();
    world.Paths().streamingAssetsPath = workspace.Package();

    double loaderSeconds = 0, cpSeconds = 0, syncSeconds = 0, maxFrameMs = 0, meanFrameMs = 0, startMs = 0, maxFrameCpuMs = 0;
    int64_t runs = 0, frames = 0, framesOver2ms = 0;
    CopyWithFileLoader(world, workspace);  // warm the page cache for both
    for (auto _ : state) {
        LoaderRun run = CopyWithFileLoader(world, workspace);
        CpRun cp = CopyWithCpAndSync(workspace);
        if (!run.ok || cp.cpSeconds < 0 || cp.syncSeconds < 0) {
            state.SkipWithError("a copy failed");
            return;
        }
        loaderSeconds += run.seconds;
        cpSeconds += cp.cpSeconds;
        syncSeconds += cp.syncSeconds;
        maxFrameMs = std::max(maxFrameMs, run.maxFrameMs);
        startMs = std::max(startMs, run.startMs);
        maxFrameCpuMs = std::max(maxFrameCpuMs, run.maxFrameCpuMs);
        frames += run.frames;
        framesOver2ms += run.framesOver2ms;
        meanFrameMs += run.meanFrameMs;
        ++runs;
    }
    std::filesystem::remove(workspace.Data() + "/addon.addonpkg");
    double bytes = static_cast<double>(megabytes * MIB) * static_cast<double>(runs);
    state.counters["loader_MBps"] = bytes / loaderSeconds / 1e6;
    state.counters["cp_MBps"] = bytes / cpSeconds / 1e6;
    state.counters["cp_sync_MBps"] = bytes / (cpSeconds + syncSeconds) / 1e6;
    state.counters["loader_vs_cp_sync"] = (cpSeconds + syncSeconds) / loaderSeconds;
    state.counters["max_frame_ms"] = maxFrameMs;
    state.counters["max_start_ms"] = startMs;
    state.counters["max_frame_cpu_ms"] = maxFrameCpuMs;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_over_2ms"] = static_cast<double>(framesOver2ms);
    state.counters["mean_frame_ms"] = meanFrameMs / static_cast<double>(runs);
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_FileLoaderAgainstCp)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
