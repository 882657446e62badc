// Downloading a large add-on file from a loopback web server through
// FileLoader against `curl` of the same file from the same server in the
// same run, with the memory of the process before and after. FileLoader
// flushes its copy to the device before it counts; `curl` does not, so it is
// timed both alone and followed by a flush of its file. The server is a
// child process that answers with sendfile(), so that it is not the limit
// and its memory is not counted.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/loaders/bench_workspace.h"
#include "engine/core/world.h"
#include "install/loaders/file_loader.h"

extern char** environ;

using namespace Scripts::FileLoaders;
using namespace LoaderBench;

namespace {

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
