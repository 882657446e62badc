/*
 * Copies package files into a data folder with FileLoader and checks the LoadResult together with
 * its side effects: log entries, analytics records and the files left on disk. The first test
 * hands exceptions straight to LoadErrorClassifier; the fixture tests reach the same results
 * through real copies, injected faults and planted links. Load returns a task, which the tests
 * drive to completion before they read its Result, unless the answer is due at once. The last test
 * owns its world, so that it can destroy it in the middle of a copy.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/io/log.h"
#include "engine/tasks/cancellation.h"
#include "install/loaders/file_loader.h"
#include "install/loaders/load_error_classifier.h"
#include "platform/analytics_capture.h"
#include "tests/install/loaders/loader_fixture.h"

using namespace Scripts::FileLoaders;
using namespace LoaderTests;
using Engine::FileOperation;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::ScopedFileFault;
using Platform::AnalyticsCapture;
using Platform::AnalyticsRecord;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so both captures start empty in every test.
// They are shared by the whole test body, so a test that loops over cases has to clear them
// itself.
class FileLoaderTest : public LoaderFixture {
protected:
    // The loader is taken by reference and stays with the caller, which can inspect its state
    // after the task has ended. Without a token argument the load runs with a default one that no
    // source cancels.
    LoadResult LoadToEnd(FileLoader& loader, Engine::CancellationToken token = {}) {
        auto task = loader.Load(token);
        RunUntilDone(task);
        return task.Result();
    }
    AnalyticsCapture analytics;
    LogCapture log;
};

}  // namespace

// Each row is an exception and the three things the classifier must do with it: pick a result,
// write or withhold a log line, send or withhold a report. Logging and reporting are separate: a
// refused access is logged but not reported, a full disk is neither.
TEST(LoadErrorClassifierTest, RowsInOrderWithTheirLogsAndReports) {
    struct Case {
        std::exception_ptr error;
        LoadResult result;
        bool logged;
        bool reported;
    };
    // The generic parameter keeps the exact type of each argument, so make_exception_ptr stores
    // the derived exception. A parameter of a base type would slice it and the rows could no
    // longer be told apart by type. It also lets the last row carry a plain int.
    auto e = [](auto error) { return std::make_exception_ptr(error); };
    // The disk rows show a match on message text, whatever the exception type: a runtime_error
    // with "xx Disk full. yy" counts, so the text may stand anywhere. The match is case-sensitive,
    // since "disk full." falls through to UnknownError.
    const Case cases[] = {
        {e(Engine::OperationCanceledException("canceled")), LoadResult::Cancel, false, false},
        {e(Engine::HttpRequestException("http")), LoadResult::ConnectionError, true, false},
        {e(Engine::WebException("web")), LoadResult::ConnectionError, true, false},
        {e(Engine::FileNotFoundException("missing")), LoadResult::InternalError, true, false},
        {e(Engine::ArgumentException("bad")), LoadResult::InternalError, true, false},
        {e(std::invalid_argument("bad")), LoadResult::InternalError, true, false},
        {e(std::out_of_range("range")), LoadResult::InternalError, true, false},
        {e(Engine::UnauthorizedAccessException("denied")), LoadResult::NoAccess, true, false},
        // The earlier rows win over "Disk full." in the message.
        {e(Engine::UnauthorizedAccessException("Disk full.")), LoadResult::NoAccess, true, false},
        {e(Engine::IOException("Disk full. Path: '/x'")), LoadResult::DiskIsFull, false, false},
        {e(std::runtime_error("xx Disk full. yy")), LoadResult::DiskIsFull, false, false},
        {e(Engine::IOException("disk full.")), LoadResult::UnknownError, true, true},
        {e(Engine::IOException("Device busy")), LoadResult::UnknownError, true, true},
        {e(42), LoadResult::UnknownError, true, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        // An exception_ptr has no printable name, so a failure is located by its zero-based row: 0
        // is the canceled operation and 13 the thrown int.
        SCOPED_TRACE(index++);
        // Both captures are created anew for each row, so the counts below belong to this one call
        // of Classify.
        AnalyticsCapture analytics;
        LogCapture log;
        EXPECT_EQ(LoadErrorClassifier::Classify(c.error), c.result);
        EXPECT_EQ(log.Count(LogLevel::Exception), c.logged ? 1 : 0);
        // The total is checked next to the Exception count, so a line at some other level fails
        // the row too. The analytics total below does the same for reports.
        EXPECT_EQ(log.Entries().size(), c.logged ? 1u : 0u);
        EXPECT_EQ(analytics.Count(AnalyticsRecord::Type::Exception), c.reported ? 1 : 0);
        EXPECT_EQ(analytics.Count(), c.reported ? 1 : 0);
    }
}

// Constructing a loader starts nothing. The folder part of the key is kept below the data folder,
// and the loader does not count as loaded while nothing is at that path.
TEST_F(FileLoaderTest, PathsComeFromTheFileKey) {
    FileLoader loader("addons/castle.addonpkg");
    EXPECT_EQ(loader.PathToFile(), DataPath() + "/addons/castle.addonpkg");
    EXPECT_FALSE(loader.IsLoaded());
    EXPECT_FALSE(loader.IsLoading());
    EXPECT_FALSE(loader.IsOverwriteFile());
}

TEST_F(FileLoaderTest, CopiesTheFileAndForwardsProgress) {
    std::string contents = Contents(20 * MIB);
    PackageFile("castle.addonpkg", contents);
    FileLoader loader("castle.addonpkg");
    std::vector<float> progress;
    auto progressUpdate = loader.OnProgressUpdate().Connect([&](float p) { progress.push_back(p); });
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
    EXPECT_TRUE(loader.IsLoaded());
    EXPECT_EQ(ReadFile(loader.PathToFile()), contents);
    // The values fit reports after 8 and 16 of the 20 MiB: 8/20 is 0.4 and 16/20 is 0.8. No
    // closing 1.0 is sent, so a listener has to take completion from the task.
    EXPECT_EQ(progress, (std::vector<float>{0.4f, 0.8f}));
    // The target being the sole file also shows that the temporary file is gone after a success.
    EXPECT_EQ(FilesUnder(DataPath()), (std::vector<std::string>{"castle.addonpkg"}));
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(analytics.Count(), 0);
}

TEST_F(FileLoaderTest, AnExistingCopyCountsAsLoadedUnlessOverwriting) {
    PackageFile("castle.addonpkg", Contents(20 * MIB));
    WriteFile(DataPath() + "/castle.addonpkg", "earlier copy");
    FileLoader loader("castle.addonpkg");
    std::vector<float> progress;
    auto progressUpdate = loader.OnProgressUpdate().Connect([&](float p) { progress.push_back(p); });
    auto task = loader.Load({});
    // An existing copy is answered without a single tick of the world. Its contents are not
    // compared with the package, which is why the short "earlier copy" survives next to a 20 MiB
    // source.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), LoadResult::Success);
    EXPECT_EQ(ReadFile(loader.PathToFile()), "earlier copy");
    EXPECT_TRUE(progress.empty());

    // The same loader is used again: the flag is read when a load starts, and the progress
    // subscription made above still receives the values of this second load.
    loader.SetIsOverwriteFile(true);
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
    EXPECT_EQ(ReadFile(loader.PathToFile()), Contents(20 * MIB));
    EXPECT_FALSE(progress.empty());
}

// The refused second call must leave the running copy alone: the first task still ends in Success
// after it.
TEST_F(FileLoaderTest, ASecondLoadWhileRunningAnswersInProgress) {
    PackageFile("castle.addonpkg", Contents(20 * MIB));
    FileLoader loader("castle.addonpkg");
    auto first = loader.Load({});
    // Loading is already true before the first tick, so a caller can rely on the flag as soon as
    // Load returns.
    EXPECT_TRUE(loader.IsLoading());
    auto second = loader.Load({});
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), LoadResult::InProgress);
    RunUntilDone(first);
    EXPECT_EQ(first.Result(), LoadResult::Success);
    EXPECT_FALSE(loader.IsLoading());
}

TEST_F(FileLoaderTest, CancellationGivesCancelQuietly) {
    // The file has to be large enough that one tick leaves the copy unfinished; otherwise Cancel
    // would come too late and the result would be Success.
    PackageFile("castle.addonpkg", Contents(40 * MIB));
    FileLoader loader("castle.addonpkg");
    Engine::CancellationTokenSource source;
    auto task = loader.Load(source.Token());
    test.world.Tick();
    source.Cancel();
    // The task is driven on after the Cancel, because the result and the removal of the partial
    // file are checked once it has completed.
    RunUntilDone(task);
    EXPECT_EQ(task.Result(), LoadResult::Cancel);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(analytics.Count(), 0);
    EXPECT_TRUE(FilesUnder(DataPath()).empty());
    // The loader can load again after any outcome.
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
}

// With a token that is canceled before Load is called, the answer must still arrive as a result of
// the task, not as an exception to the caller.
TEST_F(FileLoaderTest, CancellationBeforeTheFirstWaitStillEndsAsCancel) {
    PackageFile("castle.addonpkg", Contents(40 * MIB));
    FileLoader loader("castle.addonpkg");
    Engine::CancellationTokenSource source;
    source.Cancel();
    EXPECT_EQ(LoadToEnd(loader, source.Token()), LoadResult::Cancel);
    EXPECT_TRUE(FilesUnder(DataPath()).empty());
}

// The classifier logs a FileNotFoundException, yet here the log stays empty. A missing package
// file therefore gets its InternalError by another way than that row of the table.
TEST_F(FileLoaderTest, AMissingSourceIsAnInternalErrorWithoutReports) {
    FileLoader loader("missing.addonpkg");
    EXPECT_EQ(LoadToEnd(loader), LoadResult::InternalError);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(analytics.Count(), 0);
    EXPECT_TRUE(FilesUnder(DataPath()).empty());
}

// Faults of each file operation, through the seam, become the table's results
// with its log lines and reports, and leave no file behind.
TEST_F(FileLoaderTest, FileSystemFaultsBecomeResults) {
    struct Case {
        const char* name;
        FileOperation operation;
        int errorNumber;
        int skip;
        LoadResult result;
        bool logged;
        bool reported;
    };
    // The outcome follows the error number, not the operation: ENOSPC gives DiskIsFull both while
    // writing and at the move, EACCES and EPERM give NoAccess, ENOENT and EINVAL give
    // InternalError. EIO is left to the catch-all and is the one row that is also reported.
    const Case cases[] = {
        {"full while writing", FileOperation::Write, ENOSPC, 1, LoadResult::DiskIsFull, false, false},
        {"full at the move", FileOperation::Move, ENOSPC, 0, LoadResult::DiskIsFull, false, false},
        {"temporary file refused", FileOperation::OpenWrite, EACCES, 0, LoadResult::NoAccess, true, false},
        {"directory refused", FileOperation::CreateDirectory, EPERM, 0, LoadResult::NoAccess, true, false},
        {"directory not found", FileOperation::CreateDirectory, ENOENT, 0, LoadResult::InternalError, true, false},
        {"invalid path", FileOperation::CreateDirectory, EINVAL, 0, LoadResult::InternalError, true, false},
        {"move fails", FileOperation::Move, EIO, 0, LoadResult::UnknownError, true, true},
        {"move refused", FileOperation::Move, EACCES, 0, LoadResult::NoAccess, true, false},
        {"overwrite delete refused", FileOperation::Delete, EACCES, 0, LoadResult::NoAccess, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so each starts from an empty data folder and cleared
        // captures. A copy left by an earlier row would count as loaded and the load would end
        // before it reached the fault.
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        log.Clear();
        analytics.Clear();
        PackageFile("castle.addonpkg", Contents(20 * MIB));
        FileLoader loader("castle.addonpkg");
        // Deleting the target takes an old copy and the overwrite flag, so the row for a refused
        // delete plants both. The old file is written before the fault is set up.
        bool overwrite = c.operation == FileOperation::Delete;
        if (overwrite) {
            WriteFile(loader.PathToFile(), "old");
            loader.SetIsOverwriteFile(true);
        }
        LoadResult result;
        {
            // The fault is confined to this block, so it is lifted before the checks below read
            // the folder and before the next row clears it. The result is declared outside for
            // that reason.
            ScopedFileFault fault(c.operation, c.errorNumber, c.skip);
            result = LoadToEnd(loader);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(log.Count(LogLevel::Exception), c.logged ? 1 : 0);
        EXPECT_EQ(analytics.Count(AnalyticsRecord::Type::Exception), c.reported ? 1 : 0);
        EXPECT_FALSE(loader.IsLoading());
        auto files = FilesUnder(DataPath());
        if (overwrite) {
            // When the delete is refused the old copy must stay whole under its name, with no
            // temporary file beside it.
            EXPECT_EQ(files, (std::vector<std::string>{"castle.addonpkg"}));
            EXPECT_EQ(ReadFile(loader.PathToFile()), "old");
        } else {
            EXPECT_TRUE(files.empty()) << files.size();
        }
    }
}

TEST_F(FileLoaderTest, KeysLeavingTheirFolderAreRefused) {
    // A link inside the data folder that leads out of it.
    std::filesystem::create_directories(test.dataDir / "outside");
    std::filesystem::create_directory_symlink(test.dataDir / "outside", DataPath() + "/link");
    WriteFile(test.dataDir / "outside/secret.addonpkg", "secret");
    WriteFile(test.dataDir / "escape.addonpkg", "outside the package");
    // Several ways out of the folder: absolute paths, and "sub/../../", which climbs one level
    // more than it descends. "a/.." and "." name the folder itself, and "sub/" names no file.
    // "link/secret.addonpkg" looks harmless as text but leaves through the link. The last key has
    // its length given as 3, because the literal alone would end at the embedded null.
    const std::string keys[] = {
        "",
        "/etc/hostname",
        test.dataDir / "escape.addonpkg",
        "../escape.addonpkg",
        "sub/../../escape.addonpkg",
        "a/..",
        ".",
        "sub/",
        "link/secret.addonpkg",
        std::string("a\0b", 3),
    };
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        log.Clear();
        FileLoader loader(key);
        EXPECT_FALSE(loader.IsLoaded());
        // With overwriting on, a file already present at the resolved path cannot end the load as
        // a Success, so the refusal has to come from the key.
        loader.SetIsOverwriteFile(true);
        auto task = loader.Load({});
        // The refusal is complete when Load returns, with one "argument" log entry for each key.
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), LoadResult::InternalError);
        auto entries = log.Entries(LogLevel::Exception);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].kind, "argument");
    }
    // The analytics are not cleared inside the loop, so this one count covers all the keys.
    EXPECT_EQ(analytics.Count(), 0);
    EXPECT_EQ(ReadFile(test.dataDir / "outside/secret.addonpkg"), "secret");
    EXPECT_EQ(ReadFile(test.dataDir / "escape.addonpkg"), "outside the package");
    // The planted link is not in this list, so an empty list means that no file was written below
    // the data folder.
    EXPECT_EQ(FilesUnder(DataPath()), (std::vector<std::string>{}));
}

// Only a regular file at the target is a copy. Anything else there makes the
// move fail, which is no success: an error of the catch-all kind, logged and
// reported, with no temporary file left.
TEST_F(FileLoaderTest, SomethingOtherThanAFileAtTheTargetIsNoSuccess) {
    namespace fs = std::filesystem;
    // This file lies beside the addons folder, not in it, so clearing that folder between the
    // cases leaves it in place. The final check shows that nothing was written through the link to
    // it.
    WriteFile(DataPath() + "/other.addonpkg", "another add-on");
    struct Case {
        const char* name;
        std::function<void(const std::string& target)> plant;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& target) { fs::create_directories(target); }},
        {"a dangling link", [&](const std::string& target) { fs::create_symlink(DataPath() + "/gone", target); }},
        {"a link to another copy",
         [&](const std::string& target) { fs::create_symlink(DataPath() + "/other.addonpkg", target); }},
    };
    PackageFile("addons/castle.addonpkg", Contents(MIB));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and does not follow it, so the previous case's link
        // goes while the file it led to stays.
        fs::remove_all(DataPath() + "/addons");
        fs::create_directories(DataPath() + "/addons");
        log.Clear();
        analytics.Clear();
        FileLoader loader("addons/castle.addonpkg");
        c.plant(loader.PathToFile());
        // This holds for the link to a real copy too, so the check looks at the entry at the
        // target and not at what it leads to.
        EXPECT_FALSE(loader.IsLoaded());
        EXPECT_EQ(LoadToEnd(loader), LoadResult::UnknownError);
        EXPECT_EQ(log.Count(LogLevel::Exception), 1);
        EXPECT_EQ(analytics.Count(AnalyticsRecord::Type::Exception), 1);
        EXPECT_FALSE(loader.IsLoaded());
        // A folder is not listed as a file, so that case expects 0; in the link cases the 1 is the
        // planted link. A leftover temporary file would raise either number. The name is compared
        // as a std::string, because comparing two char pointers would compare addresses.
        EXPECT_EQ(FilesUnder(DataPath() + "/addons").size(), c.name == std::string("a folder") ? 0u : 1u);
    }
    EXPECT_EQ(ReadFile(DataPath() + "/other.addonpkg"), "another add-on");
}

// The package folder is the application's own: a link in it may lead
// anywhere, and the copy is of what it points to.
TEST_F(FileLoaderTest, ALinkInsideThePackageFolderMayBeRead) {
    WriteFile(test.dataDir / "elsewhere.addonpkg", "shipped elsewhere");
    std::filesystem::create_symlink(test.dataDir / "elsewhere.addonpkg", PackagePath() + "/castle.addonpkg");
    FileLoader loader("castle.addonpkg");
    EXPECT_EQ(LoadToEnd(loader), LoadResult::Success);
    // symlink_status does not follow links, so this fails if the link was copied as a link instead
    // of its contents.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(loader.PathToFile())));
    EXPECT_EQ(ReadFile(loader.PathToFile()), "shipped elsewhere");
}

// Two dots are refused as a whole path component, not as part of a name. A single dot between
// components is accepted, although "." as the entire key is refused.
TEST_F(FileLoaderTest, KeysWithDotsInsideNamesAreFine) {
    PackageFile("my..addon.addonpkg", "x");
    PackageFile("sub/./inner.addonpkg", "y");
    FileLoader dotted("my..addon.addonpkg");
    EXPECT_EQ(LoadToEnd(dotted), LoadResult::Success);
    FileLoader nested("sub/./inner.addonpkg");
    EXPECT_EQ(LoadToEnd(nested), LoadResult::Success);
    EXPECT_TRUE(nested.IsLoaded());
}

// The world going away mid-copy (the copy being a forgotten task, as the
// installer page's is) aborts and joins the request's worker; the partial
// temporary file goes with it and nothing reaches the target.
TEST(FileLoaderThreadTest, WorldDestroyedDuringACopyLeavesNoFile) {
    TestSupport::TempDir dir;
    std::string data = dir / "data";
    TestSupport::WriteFile(dir / "package/castle.addonpkg", Contents(40 * MIB));
    {
        // The inner block ends the world before the final listing. Locals are destroyed in reverse
        // order, so the loader is already gone when the world is torn down with the copy
        // unfinished.
        Engine::World world;
        world.GetClock().SetVirtual(1.0 / 60.0);
        world.Paths().persistentDataFolder = data;
        world.Paths().streamingAssetsPath = dir / "package";
        FileLoader loader("castle.addonpkg");
        auto task = loader.Load({});
        world.Tick();
        // Had the copy finished within this tick, the rest would show nothing about an interrupted
        // one, so the test stops here.
        ASSERT_FALSE(task.IsCompleted());
        ASSERT_EQ(FilesUnder(data).size(), 1u);  // the temporary file
        std::move(task).Forget();
    }
    EXPECT_TRUE(FilesUnder(data).empty());
}
