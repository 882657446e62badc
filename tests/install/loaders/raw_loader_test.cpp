#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <regex>
#include <vector>

#include "engine/files/directory_handle.h"
#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/tasks/cancellation.h"
#include "install/loaders/quarlo_web_request_raw_loader.h"
#include "install/loaders/temporary_file_sweeper.h"
#include "tests/install/loaders/loader_fixture.h"

using namespace Scripts::FileLoaders;
using namespace LoaderTests;
using Engine::FileOperation;
using Engine::ScopedFileFault;
using TestSupport::ReadFile;
using TestSupport::WriteFile;
namespace fs = std::filesystem;

namespace Scripts::FileLoaders {
class QuarloWebRequestRawLoaderTestAccess {
public:
    static void Announce(QuarloWebRequestRawLoader& loader, float progress) {
        loader.InvokeOnProgressUpdateIfProgressChanged(progress);
    }
};
}  // namespace Scripts::FileLoaders

namespace {

class RawLoaderTest : public LoaderFixture {
protected:
    RawLoaderTest() {
        progressConnection =
            loader.OnProgressUpdate().Connect([this](float progress) { announced.push_back(progress); });
    }
    std::string Target() { return DataPath() + "/sub/dir/addon.zip"; }
    Engine::Task<LoadStatus> Load(const std::string& source, bool overwrite = false,
                                  Engine::CancellationToken token = {}) {
        return loader.Load(source, Target(), overwrite, token);
    }
    // Nothing but the target (when expected) under the data folder.
    void ExpectOnlyTarget(bool targetExpected) {
        auto files = FilesUnder(DataPath());
        std::vector<std::string> expected;
        if (targetExpected) expected.push_back("sub/dir/addon.zip");
        EXPECT_EQ(files, expected);
    }

    // The temporary files under the data folder.
    std::vector<std::string> TemporaryFiles() {
        std::vector<std::string> found;
        for (const std::string& file : FilesUnder(DataPath()))
            if (TemporaryFileSweeper::IsTemporaryFileName(fs::path(file).filename().string()))
                found.push_back(DataPath() + "/" + file);
        return found;
    }

    QuarloWebRequestRawLoader loader;
    std::vector<float> announced;
    Engine::Connection progressConnection;
};

// Answers the given names in turn, then the last one again and again.
QuarloWebRequestRawLoader::NameSource Names(std::vector<std::string> names) {
    auto next = std::make_shared<size_t>(0);
    return [names, next] { return names[std::min((*next)++, names.size() - 1)]; };
}

}  // namespace

TEST_F(RawLoaderTest, ExistingTargetWithoutOverwriteCompletesAtOnce) {
    WriteFile(Target(), "old copy");
    auto task = Load(PackageFile("addon.zip", "new"));
    ASSERT_TRUE(task.IsCompleted());
    LoadStatus status = task.Result();
    EXPECT_EQ(status.ResponseCode(), 200);
    EXPECT_FALSE(status.Error().has_value());
    EXPECT_EQ(status.UrlToFile(), PackagePath() + "/addon.zip");
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(ReadFile(Target()), "old copy");
    EXPECT_TRUE(announced.empty());
}

TEST_F(RawLoaderTest, OverwriteDeletesTheOldCopyFirst) {
    WriteFile(Target(), "old copy");
    auto task = Load(PackageFile("addon.zip", "new"), true);
    RunUntilDone(task);
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_EQ(ReadFile(Target()), "new");
    ExpectOnlyTarget(true);
}

TEST_F(RawLoaderTest, TransferCreatesFoldersAnnouncesProgressAndMovesIntoPlace) {
    std::string contents = Contents(20 * MIB);
    auto task = Load(PackageFile("addon.zip", contents));
    EXPECT_TRUE(loader.IsLoading());  // set before the first wait
    // The temporary file stands beside the target, named like abcdefgh.ijk.temp.
    auto during = FilesUnder(DataPath());
    ASSERT_EQ(during.size(), 1u);
    EXPECT_TRUE(std::regex_match(during[0], std::regex(R"(sub/dir/[a-z0-9]{8}\.[a-z0-9]{3}\.temp)"))) << during[0];
    EXPECT_FALSE(std::filesystem::exists(Target()));

    RunUntilDone(task);
    LoadStatus status = task.Result();
    EXPECT_EQ(status.ResponseCode(), 200);
    EXPECT_EQ(status.Error().value_or("?"), "");
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_EQ(ReadFile(Target()), contents);
    ExpectOnlyTarget(true);
    // One reading a frame while running; no final 1.
    EXPECT_EQ(announced, (std::vector<float>{0.4f, 0.8f}));
}

TEST_F(RawLoaderTest, AFinishedRequestAnnouncesNothingAndTheNextTransferStartsAfresh) {
    auto small = Load(PackageFile("addon.zip", "tiny"));
    RunUntilDone(small);
    EXPECT_TRUE(announced.empty());
    // Two transfers with the same first reading both announce it.
    for (int i = 0; i < 2; ++i) {
        std::filesystem::remove(Target());
        auto task = Load(PackageFile("addon.zip", Contents(20 * MIB)));
        RunUntilDone(task);
    }
    EXPECT_EQ(announced, (std::vector<float>{0.4f, 0.8f, 0.4f, 0.8f}));
}

TEST_F(RawLoaderTest, ProgressIsAnnouncedOnlyOnChange) {
    for (float p : {0.0f, 0.0f, 0.5f, 0.5f, 0.9f, 0.9f + 1e-8f}) QuarloWebRequestRawLoaderTestAccess::Announce(loader, p);
    EXPECT_EQ(announced, (std::vector<float>{0.0f, 0.5f, 0.9f}));
}

TEST_F(RawLoaderTest, AFailedRequestLeavesNoFile) {
    auto task = Load(PackagePath() + "/missing.zip");
    RunUntilDone(task);
    LoadStatus status = task.Result();
    EXPECT_EQ(status.ResponseCode(), 404);
    EXPECT_FALSE(status.Error().value_or("").empty());
    EXPECT_FALSE(loader.IsLoading());
    ExpectOnlyTarget(false);
}

TEST_F(RawLoaderTest, AFileAppearingAtTheTargetMeanwhileIsKept) {
    auto task = Load(PackageFile("addon.zip", Contents(20 * MIB)));
    WriteFile(Target(), "someone else's");
    RunUntilDone(task);
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_EQ(task.Result().Error().value_or("?"), "");
    EXPECT_EQ(ReadFile(Target()), "someone else's");
    ExpectOnlyTarget(true);
}

TEST_F(RawLoaderTest, CancellationAbortsAtTheNextFrameCheck) {
    Engine::CancellationTokenSource source;
    auto task = Load(PackageFile("addon.zip", Contents(40 * MIB)), false, source.Token());
    test.world.Tick();
    ASSERT_FALSE(task.IsCompleted());
    source.Cancel();
    test.world.Tick();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), Engine::OperationCanceledException);
    EXPECT_FALSE(loader.IsLoading());
    ExpectOnlyTarget(false);
}

// Only file keys are checked for "..": a full path is the system's to resolve.
TEST_F(RawLoaderTest, FullPathsAreResolvedAsTheSystemDoesAndEmptyOnesRefused) {
    PackageFile("addon.zip", "x");
    auto task = loader.Load(PackagePath() + "/../package/addon.zip", DataPath() + "/sub/../a.zip", false, {});
    RunUntilDone(task);
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_EQ(ReadFile(DataPath() + "/a.zip"), "x");
    for (auto [url, target] : {std::pair<std::string, std::string>{PackagePath() + "/addon.zip", ""},
                               {"", DataPath() + "/b.zip"}}) {
        auto refused = loader.Load(url, target, true, {});
        ASSERT_TRUE(refused.IsCompleted());
        EXPECT_THROW(refused.Result(), Engine::ArgumentException) << url << " -> " << target;
    }
    EXPECT_EQ(FilesUnder(DataPath()), (std::vector<std::string>{"a.zip"}));
}

// Something other than a regular file at the target is no copy: the move
// fails with an error of the catch-all kind, the thing stays as it was, and
// no temporary file is left.
TEST_F(RawLoaderTest, SomethingOtherThanAFileAtTheTargetFailsTheMove) {
    const std::string outside = (test.dataDir.Path() / "outside.txt").string();
    WriteFile(outside, "outside");
    struct Case {
        const char* name;
        std::function<void(const std::string& target)> plant;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& target) { fs::create_directories(target); }},
        {"a dangling link", [&](const std::string& target) { fs::create_symlink(DataPath() + "/nowhere", target); }},
        {"a link to a file", [&](const std::string& target) { fs::create_symlink(outside, target); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(DataPath() + "/sub");
        fs::create_directories(DataPath() + "/sub/dir");
        c.plant(Target());
        auto task = Load(PackageFile("addon.zip", Contents(MIB)));
        RunUntilDone(task);
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
        } catch (const Engine::IOException& e) {
            EXPECT_NE(std::string(e.what()).find("stands there"), std::string::npos) << e.what();
        } catch (...) {
            ADD_FAILURE() << "not an error of the catch-all kind";
        }
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(Target())));
        EXPECT_EQ(ReadFile(outside), "outside");
    }
}

// Names that are taken, by a planted link or by another's file, are drawn
// again; nothing is written through the link or into the other file.
TEST_F(RawLoaderTest, ATakenTemporaryNameIsNeverWrittenThrough) {
    const std::string outside = (test.dataDir.Path() / "outside.txt").string();
    WriteFile(outside, "outside");
    fs::create_directories(DataPath() + "/sub/dir");
    fs::create_symlink(outside, DataPath() + "/sub/dir/aaaaaaaa.aaa.temp");
    WriteFile(DataPath() + "/sub/dir/cccccccc.ccc.temp", "another copy's");
    QuarloWebRequestRawLoader named(Names({"aaaaaaaa.aaa", "cccccccc.ccc", "bbbbbbbb.bbb"}));
    const std::string contents = Contents(20 * MIB);
    auto task = named.Load(PackageFile("addon.zip", contents), Target(), false, {});
    EXPECT_TRUE(fs::exists(DataPath() + "/sub/dir/bbbbbbbb.bbb.temp"));
    RunUntilDone(task);
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_TRUE(ReadFile(Target()) == contents);
    EXPECT_EQ(ReadFile(outside), "outside");
    EXPECT_TRUE(fs::is_symlink(DataPath() + "/sub/dir/aaaaaaaa.aaa.temp"));
    EXPECT_EQ(ReadFile(DataPath() + "/sub/dir/cccccccc.ccc.temp"), "another copy's");
    EXPECT_FALSE(fs::exists(DataPath() + "/sub/dir/bbbbbbbb.bbb.temp"));

    // When every name drawn is taken, the copy gives up and touches nothing.
    QuarloWebRequestRawLoader stuck(Names({"cccccccc.ccc"}));
    auto failed = stuck.Load(PackagePath() + "/addon.zip", DataPath() + "/sub/dir/other.zip", false, {});
    ASSERT_TRUE(failed.IsCompleted());
    EXPECT_THROW(failed.Result(), Engine::IOException);
    EXPECT_FALSE(fs::exists(DataPath() + "/sub/dir/other.zip"));
    EXPECT_EQ(ReadFile(DataPath() + "/sub/dir/cccccccc.ccc.temp"), "another copy's");
}

// Two copies that draw the same names (two instances started with one seed
// used to) each write into a file of their own; the first move wins and the
// second leaves that copy in place.
TEST_F(RawLoaderTest, TwoCopiesDrawingTheSameNamesWriteIntoFilesOfTheirOwn) {
    QuarloWebRequestRawLoader first(Names({"aaaaaaaa.aaa", "bbbbbbbb.bbb"}));
    QuarloWebRequestRawLoader second(Names({"aaaaaaaa.aaa", "bbbbbbbb.bbb"}));
    const std::string contents = Contents(20 * MIB);
    const std::string source = PackageFile("addon.zip", contents);
    auto one = first.Load(source, Target(), false, {});
    auto two = second.Load(source, Target(), false, {});
    RunUntilDone(one);
    RunUntilDone(two);
    EXPECT_EQ(one.Result().ResponseCode(), 200);
    EXPECT_EQ(two.Result().ResponseCode(), 200);
    EXPECT_TRUE(ReadFile(Target()) == contents);
    ExpectOnlyTarget(true);
}

// The temporary file is swapped for a link during the copy: the link is not
// moved to the target, and what it points to is not touched.
TEST_F(RawLoaderTest, ALinkSwappedInDuringTheCopyIsNotWhatLands) {
    const std::string outside = (test.dataDir.Path() / "outside.txt").string();
    WriteFile(outside, "outside");
    QuarloWebRequestRawLoader named(Names({"aaaaaaaa.aaa"}));
    auto task = named.Load(PackageFile("addon.zip", Contents(40 * MIB)), Target(), false, {});
    test.world.Tick();
    fs::create_symlink(outside, DataPath() + "/sub/dir/swap");
    fs::rename(DataPath() + "/sub/dir/swap", DataPath() + "/sub/dir/aaaaaaaa.aaa.temp");
    RunUntilDone(task);
    EXPECT_THROW(task.Result(), Engine::IOException);
    EXPECT_FALSE(fs::exists(fs::symlink_status(Target())));
    EXPECT_EQ(ReadFile(outside), "outside");
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

// A running copy holds the lock of its temporary file, so that the start-up
// sweep of a second instance on the same data folder leaves it alone.
TEST_F(RawLoaderTest, ARunningCopyIsLockedAndTheSweepLeavesIt) {
    const std::string contents = Contents(40 * MIB);
    auto task = Load(PackageFile("addon.zip", contents));
    test.world.Tick();
    auto temporary = TemporaryFiles();
    ASSERT_EQ(temporary.size(), 1u);
    {
        Engine::FileHandle probe = Engine::DirectoryHandle::Open(DataPath() + "/sub/dir").OpenExisting(
            fs::path(temporary[0]).filename().string());
        EXPECT_FALSE(probe.TryLock());
    }
    EXPECT_EQ(TemporaryFileSweeper::Sweep(DataPath(), {"sub/dir/addon.zip"}), std::vector<std::string>{});
    EXPECT_EQ(TemporaryFiles(), temporary);
    RunUntilDone(task);
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_TRUE(ReadFile(Target()) == contents);
}

// The copy reaches the device before it is moved, and the move before the
// load ends: a power loss never leaves a short file that counts as a copy.
TEST_F(RawLoaderTest, TheCopyIsFlushedOnTheWorkerThreadThenMovedThenItsFolderFlushed) {
    std::mutex mutex;
    std::vector<std::string> calls;
    ScopedFileFault recorder([&](FileOperation operation, const std::string& path) {
        std::lock_guard lock(mutex);
        if (operation == FileOperation::Sync) calls.push_back("flush " + path);
        if (operation == FileOperation::Move) calls.push_back("move " + path);
        return 0;
    });
    QuarloWebRequestRawLoader named(Names({"aaaaaaaa.aaa"}));
    auto task = named.Load(PackageFile("addon.zip", Contents(20 * MIB)), Target(), false, {});
    RunUntilDone(task);
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    const std::string folder = DataPath() + "/sub/dir";
    EXPECT_EQ(calls, (std::vector<std::string>{"flush " + folder + "/aaaaaaaa.aaa.temp", "move " + Target(),
                                               "flush " + folder}));
}

// A source that grows while it is copied is read to its new end; the
// progress announced still stays between 0 and 1.
TEST_F(RawLoaderTest, ASourceGrowingDuringTheCopyKeepsTheProgressWithinOne) {
    const std::string source = PackageFile("addon.zip", Contents(24 * MIB));
    auto task = Load(source);
    test.world.Tick();  // two chunks of three are moved
    const std::string grown = Contents(64 * MIB);
    {
        std::ofstream out(source, std::ios::binary | std::ios::app);
        out.write(grown.data() + 24 * MIB, 40 * MIB);
    }
    RunUntilDone(task);
    EXPECT_EQ(task.Result().ResponseCode(), 200);
    EXPECT_TRUE(ReadFile(Target()) == grown);
    ASSERT_FALSE(announced.empty());
    for (float progress : announced) {
        EXPECT_GE(progress, 0.0f);
        EXPECT_LE(progress, 1.0f);
    }
    EXPECT_EQ(announced.back(), 1.0f);
}

// Every file-system failure ends the task with its error and leaves neither a
// temporary file nor a partial target.
TEST_F(RawLoaderTest, FileSystemFailuresPassOnAfterTheCleanUp) {
    struct Case {
        const char* name;
        FileOperation operation;
        int errorNumber;
        int skip;
        bool existingTarget;
    };
    const Case cases[] = {
        {"directory", FileOperation::CreateDirectory, EACCES, 0, false},
        {"temporary file", FileOperation::OpenWrite, EACCES, 0, false},
        {"write", FileOperation::Write, ENOSPC, 2, false},
        {"close", FileOperation::Close, ENOSPC, 0, false},
        {"flush", FileOperation::Sync, ENOSPC, 0, false},
        {"move", FileOperation::Move, ENOSPC, 0, false},
        {"move refused", FileOperation::Move, EACCES, 0, false},
        {"delete old", FileOperation::Delete, EACCES, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        if (c.existingTarget) WriteFile(Target(), "old");
        std::string source = PackageFile("addon.zip", Contents(20 * MIB));
        Engine::Task<LoadStatus> task;
        {
            ScopedFileFault fault(c.operation, c.errorNumber, c.skip);
            task = Load(source, c.existingTarget);
            RunUntilDone(task);
        }
        ASSERT_TRUE(task.IsFaulted());
        try {
            task.Result();
        } catch (const Engine::Exception& e) {
            std::string message = e.what();
            if (c.errorNumber == ENOSPC) { EXPECT_NE(message.find("Disk full."), std::string::npos) << message; }
            if (c.errorNumber == EACCES) { EXPECT_TRUE(dynamic_cast<const Engine::UnauthorizedAccessException*>(&e)); }
        }
        EXPECT_FALSE(loader.IsLoading());
        ExpectOnlyTarget(c.existingTarget);
        if (c.existingTarget) { EXPECT_EQ(ReadFile(Target()), "old"); }
    }
}

TEST_F(RawLoaderTest, AFailingCleanUpIsReported) {
    auto task = Engine::Task<LoadStatus>();
    {
        // The clean-up delete of the temporary file fails after a failed request.
        ScopedFileFault fault(FileOperation::Delete, EACCES);
        task = Load(PackagePath() + "/missing.zip");
        RunUntilDone(task);
    }
    EXPECT_THROW(task.Result(), Engine::UnauthorizedAccessException);
    EXPECT_FALSE(loader.IsLoading());
}
