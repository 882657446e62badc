// Copying a large add-on file through FileLoader against `cp` of the same
// file followed by `sync` of the copy, in the same run (FileLoader flushes its
// copy to the device before it counts, so `cp` alone is no fair yardstick),
// with the peak memory of the process and the main thread's work per frame
// during the copy.
//
// And downloading a large add-on file from a loopback web server through
// FileLoader against `curl` of the same file from the same server in the
// same run, with the memory of the process before and after. FileLoader
// flushes its copy to the device before it counts; `curl` does not, so it is
// timed both alone and followed by a flush of its file. The server is a
// child process that answers with sendfile(), so that it is not the limit
// and its memory is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <netinet/in.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/core/world.h"
#include "install/loaders/file_loader.h"

extern char** environ;

using namespace Scripts::FileLoaders;

namespace {

using Clock = std::chrono::steady_clock;

inline constexpr int64_t MIB = 1 << 20;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A folder with the package file of the given size and an empty data folder;
// removed with the object.
class Workspace {
public:
    explicit Workspace(int64_t megabytes) {
        _root = std::filesystem::temp_directory_path() / ("addon-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "package");
        std::filesystem::create_directories(_root / "data");
        std::ofstream out(_root / "package/addon.addonpkg", std::ios::binary);
        std::string block(static_cast<size_t>(MIB), '\0');
        for (int64_t i = 0; i < megabytes; ++i) {
            for (size_t j = 0; j < block.size(); j += 4096) block[j] = static_cast<char>(i + j);
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    ~Workspace() {
        std::error_code error;
        std::filesystem::remove_all(_root, error);
    }
    std::string Package() const { return (_root / "package").string(); }
    std::string Data() const { return (_root / "data").string(); }
    std::string Source() const { return Package() + "/addon.addonpkg"; }

    static bool EnoughSpace(std::string* message) {
        struct statvfs info {};
        if (statvfs(std::filesystem::temp_directory_path().c_str(), &info) != 0) return true;
        double freeBytes = static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
        if (freeBytes >= 1024.0 * MIB) return true;
        *message = "less than 1 GiB free in the temporary folder; skipped";
        return false;
    }

private:
    std::filesystem::path _root;
};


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



// Answers every GET on 127.0.0.1 with the one file, until killed.
[[noreturn]] void ServeFile(int listener, const std::string& path) {
    for (;;) {
        int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        int file = ::open(path.c_str(), O_RDONLY);
        struct stat info {};
        ::fstat(file, &info);
        std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(info.st_size) +
                             "\r\nConnection: close\r\n\r\n";
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        off_t offset = 0;
        while (offset < info.st_size)
            if (::sendfile(client, file, &offset, static_cast<size_t>(info.st_size - offset)) <= 0) break;
        ::close(file);
        ::shutdown(client, SHUT_WR);
        while (::recv(client, buffer, sizeof buffer, 0) > 0) {
        }
        ::close(client);
    }
}

// The server process, stopped with the object.
class LoopbackFileServer {
public:
    explicit LoopbackFileServer(const std::string& path) {
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _pid = ::fork();
        if (_pid == 0) ServeFile(listener, path);
        ::close(listener);
    }
    ~LoopbackFileServer() {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    bool Ok() const { return _pid > 0 && _port > 0; }

private:
    pid_t _pid = -1;
    int _port = 0;
};

double ResidentMiB() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / MIB;
}

// One download through FileLoader on the real clock, ticking frames until it
// ends; -1 when it failed.
double DownloadWithFileLoader(Engine::World& world, Workspace& workspace) {
    std::filesystem::remove(workspace.Data() + "/addon.addonpkg");
    FileLoader loader("addon.addonpkg");
    auto start = Clock::now();
    auto task = loader.Load({});
    while (!task.IsCompleted()) world.Tick();
    double seconds = Seconds(Clock::now() - start);
    return task.Result() == LoadResult::Success ? seconds : -1;
}

struct CurlRun {
    double seconds = -1;       // curl alone
    double flushSeconds = -1;  // then the flush of its file
};

CurlRun DownloadWithCurl(const std::string& url, Workspace& workspace) {
    CurlRun run;
    std::string target = workspace.Data() + "/curl.addonpkg";
    std::filesystem::remove(target);
    const char* argv[] = {"curl", "-s", "-f", "--noproxy", "*", "-o", target.c_str(), url.c_str(), nullptr};
    auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    auto fetched = Clock::now();
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        run.seconds = Seconds(fetched - start);
        int file = ::open(target.c_str(), O_RDONLY);
        if (file >= 0 && ::fsync(file) == 0) run.flushSeconds = Seconds(Clock::now() - fetched);
        if (file >= 0) ::close(file);
    }
    std::filesystem::remove(target);
    return run;
}

// Arg: file size in MiB. Alternates FileLoader and curl-then-flush downloads of the same file.
void BM_DownloadAgainstCurl(benchmark::State& state) {
    std::string message;
    if (!Workspace::EnoughSpace(&message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    const int64_t megabytes = state.range(0);
    Workspace workspace(megabytes);
    LoopbackFileServer server(workspace.Source());
    if (!server.Ok()) {
        state.SkipWithError("cannot start the loopback server");
        return;
    }
    Engine::World world;
    world.GetClock().SetReal();
    world.Paths().persistentDataFolder = workspace.Data();
    world.Paths().streamingAssetsPath = server.Url();

    const std::string url = server.Url() + "addon.addonpkg";
    double residentBefore = ResidentMiB();
    double loaderSeconds = 0, curlSeconds = 0, flushSeconds = 0;
    int64_t runs = 0;
    DownloadWithFileLoader(world, workspace);  // warm the page cache and the connection code
    for (auto _ : state) {
        double loader = DownloadWithFileLoader(world, workspace);
        CurlRun curl = DownloadWithCurl(url, workspace);
        if (loader < 0 || curl.seconds < 0 || curl.flushSeconds < 0) {
            state.SkipWithError("a download failed");
            return;
        }
        loaderSeconds += loader;
        curlSeconds += curl.seconds;
        flushSeconds += curl.flushSeconds;
        ++runs;
    }
    std::filesystem::remove(workspace.Data() + "/addon.addonpkg");
    double bytes = static_cast<double>(megabytes * MIB) * static_cast<double>(runs);
    state.counters["loader_MBps"] = bytes / loaderSeconds / 1e6;
    state.counters["curl_MBps"] = bytes / curlSeconds / 1e6;
    state.counters["curl_flush_MBps"] = bytes / (curlSeconds + flushSeconds) / 1e6;
    state.counters["loader_vs_curl"] = curlSeconds / loaderSeconds;
    state.counters["loader_vs_curl_flush"] = (curlSeconds + flushSeconds) / loaderSeconds;
    state.counters["resident_before_MiB"] = residentBefore;
    state.counters["resident_after_MiB"] = ResidentMiB();
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_DownloadAgainstCurl)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
