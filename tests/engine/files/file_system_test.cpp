/*
 * Checks how file operations report failure and what they leave on disk. KindOf turns a thrown
 * error into a short word, so errors from three sources are compared alike: ThrowFileError given
 * an errno value, faults injected through ScopedFileFault, and real failures in a temporary
 * folder. The other tests cover the ordinary results of the path operations and the piecewise copy
 * between two handles.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/files/file_error.h"
#include "engine/files/file_faults.h"
#include "engine/files/file_handle.h"
#include "engine/files/file_system.h"
#include "tests/support/temp_dir.h"

using namespace Engine;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

namespace {

// Which error kind a caught error is, by the file layer's hierarchy.
std::string KindOf(const std::function<void()>& action, std::string* message = nullptr) {
    // The first matching handler wins, so a type must be caught before any type it derives from.
    // Moving the IOException handler up could turn "not found" into "io".
    try {
        action();
    } catch (const FileNotFoundException& e) {
        if (message) *message = e.what();
        return "not found";
    } catch (const ArgumentException& e) {
        if (message) *message = e.what();
        return "argument";
    } catch (const UnauthorizedAccessException& e) {
        if (message) *message = e.what();
        return "access";
    } catch (const IOException& e) {
        if (message) *message = e.what();
        return "io";
    } catch (...) {
        // The message is left untouched here, as it is when the action returns normally.
        return "other";
    }
    return "none";
}

}  // namespace

TEST(FileErrorTest, ErrnoValuesMapToTheLoaderErrorKinds) {
    struct Case {
        int errorNumber;
        const char* kind;
        bool diskFull;
    };
    const Case cases[] = {
        {ENOENT, "not found", false}, {ENOTDIR, "not found", false}, {EINVAL, "argument", false},
        {ENAMETOOLONG, "argument", false}, {EACCES, "access", false}, {EPERM, "access", false},
        {EROFS, "access", false},     {ENOSPC, "io", true},          {EDQUOT, "io", true},
        {EIO, "io", false},           {EBUSY, "io", false},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(KindOf([&] { ThrowFileError(c.errorNumber, "write", "/x/y"); }, &message), c.kind)
            << "errno " << c.errorNumber;
        // Comparing two booleans checks both ways: the text must be there for ENOSPC and EDQUOT
        // and must be absent for the other values.
        EXPECT_EQ(message.find("Disk full.") != std::string::npos, c.diskFull) << message;
        EXPECT_NE(message.find("/x/y"), std::string::npos) << message;
    }
}

// Every operation asks the seam, and fails through the same mapping as a real error.
TEST(FileFaultsTest, EachOperationFailsThroughTheSeam) {
    TempDir dir;
    WriteFile(dir / "source", "abc");
    struct Case {
        FileOperation operation;
        std::function<void()> action;
    };
    // Each action runs three times, once per errno value, so it must not need a fresh folder.
    // "written", for example, may already exist when it is created the second time.
    const Case cases[] = {
        {FileOperation::Delete, [&] { FileSystem::Delete(dir / "source"); }},
        {FileOperation::CreateDirectory, [&] { FileSystem::CreateDirectory(dir / "a/b"); }},
        {FileOperation::Move, [&] { FileSystem::MoveIfAbsent(dir / "source", dir / "moved"); }},
        {FileOperation::OpenRead, [&] { FileHandle::OpenRead(dir / "source"); }},
        {FileOperation::OpenWrite, [&] { FileHandle::Create(dir / "new"); }},
        {FileOperation::Read,
         [&] {
             // The fault covers Read alone, so this open succeeds and the error has to come from
             // the Read below.
             auto file = FileHandle::OpenRead(dir / "source");
             char buffer[4];
             file.Read(buffer, sizeof buffer);
         }},
        {FileOperation::Write,
         [&] {
             auto file = FileHandle::Create(dir / "written");
             file.Write("x", 1);
         }},
        {FileOperation::Close, [&] { FileHandle::Create(dir / "closed").Close(); }},
    };
    for (const Case& c : cases) {
        for (int errorNumber : {ENOSPC, EACCES, ENOENT}) {
            // Lives for one pass only, so each errno value is set up after the previous fault has
            // ended.
            ScopedFileFault fault(c.operation, errorNumber);
            std::string message;
            std::string kind = KindOf(c.action, &message);
            EXPECT_EQ(kind, errorNumber == ENOSPC ? "io" : errorNumber == EACCES ? "access" : "not found")
                << static_cast<int>(c.operation) << " " << errorNumber;
            if (errorNumber == ENOSPC) { EXPECT_NE(message.find("Disk full."), std::string::npos); }
        }
    }
    // Nothing was changed by the failed operations.
    EXPECT_EQ(ReadFile(dir / "source"), "abc");
    // Not even the parent of "a/b" may be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
    EXPECT_FALSE(std::filesystem::exists(dir / "moved"));
}

TEST(FileFaultsTest, SkipCountLetsEarlierOperationsRun) {
    TempDir dir;
    auto file = FileHandle::Create(dir / "f");
    // The last argument is the number of writes to let through: with 2, "a" and "b" are written
    // and "c" fails.
    ScopedFileFault fault(FileOperation::Write, ENOSPC, 2);
    file.Write("a", 1);
    file.Write("b", 1);
    EXPECT_EQ(KindOf([&] { file.Write("c", 1); }), "io");
}

TEST(FileSystemTest, RealFailuresHaveTheirKinds) {
    TempDir dir;
    WriteFile(dir / "file", "x");
    EXPECT_EQ(KindOf([&] { FileHandle::OpenRead(dir / "missing"); }), "not found");
    EXPECT_EQ(KindOf([&] { FileHandle::Create(dir / "no/such/folder/f"); }), "not found");
    EXPECT_EQ(KindOf([&] { FileHandle::Create(dir.Path().string()); }), "access");
    // The system lets a folder be opened for reading, so this refusal has to be made by the file
    // layer itself.
    EXPECT_EQ(KindOf([&] { FileHandle::OpenRead(dir.Path().string()); }), "access");
    EXPECT_EQ(KindOf([&] { FileHandle::Create(""); }), "argument");
    // The explicit length 3 keeps the null byte inside the string; built from the literal alone it
    // would end after "a".
    EXPECT_EQ(KindOf([&] { FileSystem::Delete(std::string("a\0b", 3)); }), "argument");
    EXPECT_EQ(KindOf([&] { FileSystem::MoveIfAbsent(dir / "missing", dir / "target"); }), "not found");
    // A file standing in the way is "io" for CreateDirectory, although a bare ENOTDIR maps to "not
    // found" in the table of errno values.
    EXPECT_EQ(KindOf([&] { FileSystem::CreateDirectory(dir / "file/sub"); }), "io");
    EXPECT_EQ(KindOf([&] { FileHandle::Create(std::string(5000, 'a')); }), "argument");
}

TEST(FileSystemTest, ExistsDeleteAndCreateDirectory) {
    TempDir dir;
    EXPECT_FALSE(FileSystem::Exists(dir / "f"));
    EXPECT_FALSE(FileSystem::Exists(dir.Path().string()));  // a directory is not a file
    // An empty path is simply not a file here, while Create refuses it with an argument error.
    EXPECT_FALSE(FileSystem::Exists(""));
    WriteFile(dir / "f", "x");
    EXPECT_TRUE(FileSystem::Exists(dir / "f"));
    FileSystem::Delete(dir / "f");
    EXPECT_FALSE(FileSystem::Exists(dir / "f"));
    FileSystem::Delete(dir / "f");  // missing: fine

    FileSystem::CreateDirectory(dir / "a/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    FileSystem::CreateDirectory(dir / "a/b/c");  // existing: fine
    FileSystem::CreateDirectory(dir / "a/b/c/");
}

TEST(FileSystemTest, MoveIfAbsentNeverReplaces) {
    TempDir dir;
    WriteFile(dir / "from", "new");
    WriteFile(dir / "to", "old");
    // False means only that the target is taken; a missing source throws instead.
    EXPECT_FALSE(FileSystem::MoveIfAbsent(dir / "from", dir / "to"));
    EXPECT_EQ(ReadFile(dir / "to"), "old");
    EXPECT_EQ(ReadFile(dir / "from"), "new");

    FileSystem::Delete(dir / "to");
    EXPECT_TRUE(FileSystem::MoveIfAbsent(dir / "from", dir / "to"));
    EXPECT_EQ(ReadFile(dir / "to"), "new");
    EXPECT_FALSE(FileSystem::Exists(dir / "from"));
}

TEST(FileSystemTest, DirectoryName) {
    EXPECT_EQ(FileSystem::DirectoryName("/a/b/c.zip"), "/a/b");
    // The root keeps its slash, while a bare name has no folder part and gives an empty string.
    EXPECT_EQ(FileSystem::DirectoryName("/c.zip"), "/");
    EXPECT_EQ(FileSystem::DirectoryName("c.zip"), "");
}

TEST(FileHandleTest, CopyFromMovesEveryByteInPieces) {
    TempDir dir;
    std::string contents;
    // Three full pieces of 1 MiB and 17 bytes over, so the last piece is short. The pattern
    // repeats every 23 bytes, which does not divide 1 MiB (remainder 6): the second piece starts
    // at 'g' and not 'a', so swapped or repeated pieces would show in the comparison.
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) contents += static_cast<char>('a' + i % 23);
    WriteFile(dir / "source", contents);
    auto source = FileHandle::OpenRead(dir / "source");
    auto target = FileHandle::Create(dir / "target");
    EXPECT_EQ(source.Size(), static_cast<int64_t>(contents.size()));
    size_t total = 0;
    // Each call copies at most the given number of bytes and goes on where the last one stopped;
    // zero marks the end of the source.
    while (size_t n = target.CopyFrom(source, 1 << 20)) {
        EXPECT_LE(n, 1u << 20);
        total += n;
    }
    // Closed before the target is read back, so the comparison sees the finished file.
    target.Close();
    EXPECT_EQ(total, contents.size());
    EXPECT_EQ(ReadFile(dir / "target"), contents);
}

TEST(FileHandleTest, CopyFromTellsWhichSideFailed) {
    TempDir dir;
    WriteFile(dir / "source", "abc");
    auto source = FileHandle::OpenRead(dir / "source");
    auto target = FileHandle::Create(dir / "target");
    {
        ScopedFileFault fault(FileOperation::Write, ENOSPC);
        EXPECT_EQ(KindOf([&] { target.CopyFrom(source, 10); }), "io");
        EXPECT_TRUE(target.FailedOnWrite());
    }
    {
        // Both sides give the kind "io", so FailedOnWrite is what tells a caller which file was at
        // fault.
        ScopedFileFault fault(FileOperation::Read, EIO);
        EXPECT_EQ(KindOf([&] { target.CopyFrom(source, 10); }), "io");
        // The flag speaks of the latest failure: the read error clears what the write error had
        // set.
        EXPECT_FALSE(target.FailedOnWrite());
    }
}
