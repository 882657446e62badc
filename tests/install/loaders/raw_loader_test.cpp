#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <vector>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/tasks/cancellation.h"
#include "install/loaders/quarlo_web_request_raw_loader.h"
#include "tests/install/loaders/loader_fixture.h"

using namespace Scripts::FileLoaders;
using namespace LoaderTests;
using Engine::FileOperation;
using Engine::ScopedFileFault;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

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
        loader.OnProgressUpdate().Add([this](float progress) { announced.push_back(progress); });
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

    QuarloWebRequestRawLoader loader;
    std::vector<float> announced;
};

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

TEST_F(RawLoaderTest, PathsLeavingTheirFolderAreRefusedBeforeAnythingIsTouched) {
    WriteFile(DataPath() + "/keep.zip", "keep");
    const std::string source = PackageFile("addon.zip", "x");
    struct Case {
        std::string url, target;
    };
    const Case cases[] = {
        {PackagePath() + "/../addon.zip", DataPath() + "/a.zip"},
        {source, DataPath() + "/../outside.zip"},
        {source, DataPath() + "/sub/../../keep.zip"},
        {source, ""},
        {"", DataPath() + "/a.zip"},
    };
    for (const Case& c : cases) {
        auto task = loader.Load(c.url, c.target, true, {});
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_THROW(task.Result(), Engine::ArgumentException) << c.url << " -> " << c.target;
    }
    EXPECT_EQ(FilesUnder(DataPath()), (std::vector<std::string>{"keep.zip"}));
    EXPECT_FALSE(std::filesystem::exists(test.dataDir / "outside.zip"));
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
        {"move", FileOperation::Move, ENOSPC, 0, false},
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
            if (c.errorNumber == ENOSPC) EXPECT_NE(message.find("Disk full."), std::string::npos) << message;
            if (c.errorNumber == EACCES) EXPECT_TRUE(dynamic_cast<const Engine::UnauthorizedAccessException*>(&e));
        }
        EXPECT_FALSE(loader.IsLoading());
        ExpectOnlyTarget(c.existingTarget);
        if (c.existingTarget) EXPECT_EQ(ReadFile(Target()), "old");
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
