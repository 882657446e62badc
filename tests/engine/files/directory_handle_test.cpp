/*
 * Exercises DirectoryHandle on a real temporary folder, reaching entries by name relative to the
 * open folder. The fixture lays out a file, a folder, a good link and a dangling one before each
 * test, and the tests compare what the handle reports with what the disk holds. Identities tie the
 * handle classes together: a FileHandle and a Look at its name must agree. A last test, outside
 * the fixture, checks the shape of random file names.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/files/directory_handle.h"
#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/files/file_handle.h"
#include "engine/files/random_file_name.h"
#include "tests/support/temp_dir.h"

using namespace Engine;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;
namespace fs = std::filesystem;

namespace {

// A folder holding one of each kind of entry, and a file outside it that the
// links point to.
class DirectoryHandleTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "folder/sub");
        WriteFile(dir / "outside", "outside");
        WriteFile(dir / "folder/file", "file");
        fs::create_symlink(dir / "outside", dir / "folder/link");
        // The target is left absent, so finding "nowhere" later would show that something wrote
        // through the link.
        fs::create_symlink(dir / "nowhere", dir / "folder/dangling");
        folder = DirectoryHandle::Open(dir / "folder");
    }

    // Declared before the handle and so destroyed after it: the handle goes first.
    TempDir dir;
    DirectoryHandle folder;
};

TEST_F(DirectoryHandleTest, LooksAtEntriesWithoutFollowingLinks) {
    using Kind = DirectoryHandle::EntryKind;
    EXPECT_EQ(folder.Look("file").kind, Kind::RegularFile);
    EXPECT_EQ(folder.Look("sub").kind, Kind::Directory);
    EXPECT_EQ(folder.Look("link").kind, Kind::Link);
    EXPECT_EQ(folder.Look("dangling").kind, Kind::Link);
    EXPECT_EQ(folder.Look("missing").kind, Kind::Missing);
    EXPECT_NE(folder.Look("file").identity, folder.Look("sub").identity);
}

// Neither creating nor moving ever replaces or writes through what stands at
// a name; a link at the folder's own name is refused.
TEST_F(DirectoryHandleTest, CreatesAndMovesOnlyWhereNothingStands) {
    for (const char* taken : {"file", "sub", "link", "dangling"}) {
        SCOPED_TRACE(taken);
        EXPECT_FALSE(folder.CreateExclusive(taken).IsOpen());
        // Written again on each pass; a refused move must leave it in place with its contents.
        WriteFile(dir / "folder/new", "new");
        EXPECT_FALSE(folder.MoveIfAbsent("new", taken));
        EXPECT_EQ(ReadFile(dir / "folder/new"), "new");
    }
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(ReadFile(dir / "outside"), "outside");
    EXPECT_EQ(ReadFile(dir / "folder/file"), "file");

    FileHandle created = folder.CreateExclusive("created");
    ASSERT_TRUE(created.IsOpen());
    EXPECT_EQ(created.Path(), dir / "folder/created");
    EXPECT_EQ(folder.Look("created").identity, created.Identity());
    EXPECT_TRUE(folder.MoveIfAbsent("created", "moved"));
    // Identity belongs to the file and not to its name, so the handle opened as "created" still
    // matches after the move.
    EXPECT_EQ(folder.Look("moved").identity, created.Identity());
    folder.Sync();

    folder.Delete("link");
    EXPECT_EQ(folder.Look("link").kind, DirectoryHandle::EntryKind::Missing);
    EXPECT_EQ(ReadFile(dir / "outside"), "outside");
    // A name that leaves the folder throws, whereas a name already taken only gives a handle that
    // is not open.
    EXPECT_THROW(folder.CreateExclusive("../escape"), ArgumentException);

    fs::create_directory_symlink(dir / "folder", dir / "folder-link");
    EXPECT_THROW(DirectoryHandle::Open(dir / "folder-link"), ArgumentException);
    EXPECT_THROW(FileHandle::Create(dir / "folder/dangling"), ArgumentException);
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST_F(DirectoryHandleTest, ALockIsHeldByOneOpenFileUntilItCloses) {
    FileHandle writer = folder.CreateExclusive("locked");
    ASSERT_TRUE(writer.TryLock());
    // A second open of the same file in the same process is refused, so the lock belongs to the
    // open file and not to the process.
    EXPECT_FALSE(folder.OpenExisting("locked").TryLock());
    writer.Close();
    EXPECT_TRUE(folder.OpenExisting("locked").TryLock());
}

TEST_F(DirectoryHandleTest, FlushesAskTheFaultSeam) {
    FileHandle file = folder.CreateExclusive("flushed");
    {
        ScopedFileFault fault(FileOperation::Sync, ENOSPC);
        EXPECT_THROW(file.Sync(), IOException);
        EXPECT_TRUE(file.FailedOnWrite());
        EXPECT_THROW(folder.Sync(), IOException);
    }
    // With the fault gone the sync succeeds, and that success clears the flag the failed one had
    // set.
    file.Sync();
    EXPECT_FALSE(file.FailedOnWrite());
}

TEST(SystemRandomFileNameTest, NamesHaveTheTemporaryShapeAndDoNotRepeat) {
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        std::string name = SystemRandomFileName();
        EXPECT_TRUE(std::regex_match(name, std::regex("[a-z0-9]{8}\\.[a-z0-9]{3}"))) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 200u);
}

}  // namespace
