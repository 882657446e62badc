// A real full device: a small tmpfs mounted as the data folder, inside a
// child process's own mount namespace, so nothing outside the test sees it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/log.h"
#include "install/loaders/file_loader.h"
#include "tests/install/loaders/loader_fixture.h"

using namespace Scripts::FileLoaders;
using namespace LoaderTests;

namespace {

constexpr int SKIP_CODE = 77;

// Runs in the child: answers 0 when the behaviour held, else a code that says
// what went wrong (printed on stderr too).
int RunInOwnMountNamespace(const std::string& package, const std::string& data) {
    if (::unshare(CLONE_NEWNS) != 0) {
        std::fprintf(stderr, "unshare: %s\n", std::strerror(errno));
        return SKIP_CODE;
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=4m") != 0) {
        std::fprintf(stderr, "mount: %s\n", std::strerror(errno));
        return SKIP_CODE;
    }
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    world.Paths().persistentDataFolder = data;
    world.Paths().streamingAssetsPath = package;
    Engine::LogCapture log;

    auto run = [&](const char* key) {
        FileLoader loader(key);
        auto task = loader.Load({});
        for (int i = 0; i < 100 && !task.IsCompleted(); ++i) world.Tick();
        return task.IsCompleted() ? task.Result() : LoadResult::InProgress;
    };
    if (LoadResult r = run("small.addonpkg"); r != LoadResult::Success) {
        std::fprintf(stderr, "small file: %s\n", LoadResultName(r));
        return 2;
    }
    if (LoadResult r = run("big.addonpkg"); r != LoadResult::DiskIsFull) {
        std::fprintf(stderr, "big file: %s\n", LoadResultName(r));
        return 3;
    }
    if (log.Count(Engine::LogLevel::Exception) != 0) return 4;  // a full device is not logged
    auto files = FilesUnder(data);
    if (files != std::vector<std::string>{"small.addonpkg"}) {
        for (auto& f : files) std::fprintf(stderr, "left: %s\n", f.c_str());
        return 5;
    }
    return 0;
}

}  // namespace

TEST(FullDiskTest, ARealFullDeviceGivesDiskIsFullAndLeavesNoFile) {
    TestSupport::TempDir dir;
    std::string package = dir / "package";
    std::string data = dir / "data";
    std::filesystem::create_directories(data);
    TestSupport::WriteFile(package + "/small.addonpkg", "fits");
    TestSupport::WriteFile(package + "/big.addonpkg", Contents(10 * MIB));

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = RunInOwnMountNamespace(package, data);
        std::fflush(stderr);
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == SKIP_CODE)
        GTEST_SKIP() << "mounting a tmpfs in an own mount namespace is not allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the child's stderr above";
    // The mount never reached this process.
    EXPECT_TRUE(std::filesystem::is_empty(data));
}
