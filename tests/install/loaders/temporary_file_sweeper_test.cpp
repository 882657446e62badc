#include "install/loaders/temporary_file_sweeper.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/directory_handle.h"
#include "engine/files/file_faults.h"
#include "engine/files/random_file_name.h"
#include "engine/io/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Scripts::FileLoaders::TemporaryFileSweeper;
using TestSupport::WriteFile;

struct NameCase {
    const char* name;
    bool temporary;
};

TEST(TemporaryFileSweeperTest, RecognisesOnlyTheTemporaryShape) {
    const NameCase cases[] = {
        {"abcdefgh.ijk.temp", true},
        {"0a1b2c3d.9z8.temp", true},
        {"12345678.901.temp", true},
        {"ABCDEFGH.ijk.temp", false},      // upper case
        {"abcdefgH.ijk.temp", false},
        {"abcdefg.ijk.temp", false},       // seven before the dot
        {"abcdefghi.ijk.temp", false},     // nine
        {"abcdefgh.ij.temp", false},       // two after it
        {"abcdefgh.ijkl.temp", false},
        {"abcdefgh-ijk.temp", false},
        {"abcdefgh.ij_.temp", false},
        {"abcdefgh.ijk.tmp", false},
        {"abcdefgh.ijk.TEMP", false},
        {"abcdefgh.ijk.temp.bak", false},
        {"abcdefgh.ijk.temp ", false},
        {"xabcdefgh.ijk.temp", false},
        {".temp", false},
        {"", false},
        {"castle.addonpkg", false},
        {"preferences.json.writing", false},
        {"castle.addonpkg.temp", false},
    };
    for (const NameCase& c : cases) EXPECT_EQ(TemporaryFileSweeper::IsTemporaryFileName(c.name), c.temporary) << c.name;
}

// The raw loader names its temporary files from the system's randomness; a
// change of that shape must not slip past the sweeper.
TEST(TemporaryFileSweeperTest, RecognisesEveryNameTheGeneratorGives) {
    for (int i = 0; i < 500; ++i) {
        std::string name = Engine::SystemRandomFileName() + ".temp";
        ASSERT_TRUE(TemporaryFileSweeper::IsTemporaryFileName(name)) << name;
    }
}

class TemporaryFileSweeperFolderTest : public ::testing::Test {
protected:
    std::string Data() const { return dir / "data"; }
    std::string Outside() const { return dir / "outside"; }
    std::string InData(const std::string& relative) const { return Data() + "/" + relative; }
    void Put(const std::string& relative, const std::string& contents = "x") { WriteFile(InData(relative), contents); }
    bool Has(const std::string& relative) const { return fs::exists(fs::symlink_status(InData(relative))); }

    TestSupport::TempDir dir;
    Engine::LogCapture log;
};

// What a killed copy leaves, beside what must stay: files of other shapes,
// folders no key names, sub-folders, directories of the shape, keys that
// lead out of the data folder, and the target of a link of the shape.
TEST_F(TemporaryFileSweeperFolderTest, RemovesLeftoversOnlyFromTheDataFolderAndTheKeysFolders) {
    Put("k1x2c3d4.e5f.temp");
    Put("preferences.json", "{}");
    Put("preferences.json.writing");
    Put("addons/abcdefgh.ijk.temp", std::string(1 << 16, 'p'));
    Put("addons/qqqqqqqq.qqq.temp");
    Put("addons/castle.addonpkg", "castle");
    Put("addons/castle.addonpkg.temp");
    Put("addons/deep/abcdefgh.ijk.temp");
    Put("addons/zzzzzzzz.zzz.temp/inside.txt");  // a directory of the shape
    Put("other/abcdefgh.ijk.temp");              // no key names this folder
    Put("maps/x/abcdefgh.ijk.temp");
    WriteFile(Outside() + "/abcdefgh.ijk.temp", "outside");
    WriteFile(Outside() + "/precious", "precious");
    fs::create_symlink(Outside(), InData("linked"));
    fs::create_symlink(Outside() + "/precious", InData("addons/llllllll.lll.temp"));

    std::vector<std::string> removed = TemporaryFileSweeper::Sweep(
        Data(), {"addons/castle.addonpkg", "addons/farmland.addonpkg", "maps/x/map.pkg", "../outside/a.pkg",
                 "linked/a.pkg", "/abs/a.pkg", ""});

    EXPECT_EQ(removed, (std::vector<std::string>{InData("k1x2c3d4.e5f.temp"), InData("addons/abcdefgh.ijk.temp"),
                                                 InData("addons/llllllll.lll.temp"), InData("addons/qqqqqqqq.qqq.temp"),
                                                 InData("maps/x/abcdefgh.ijk.temp")}));
    for (const char* gone : {"k1x2c3d4.e5f.temp", "addons/abcdefgh.ijk.temp", "addons/qqqqqqqq.qqq.temp",
                             "addons/llllllll.lll.temp", "maps/x/abcdefgh.ijk.temp"})
        EXPECT_FALSE(Has(gone)) << gone;
    for (const char* kept : {"preferences.json", "preferences.json.writing", "addons/castle.addonpkg",
                             "addons/castle.addonpkg.temp", "addons/deep/abcdefgh.ijk.temp",
                             "addons/zzzzzzzz.zzz.temp/inside.txt", "other/abcdefgh.ijk.temp"})
        EXPECT_TRUE(Has(kept)) << kept;
    EXPECT_EQ(TestSupport::ReadFile(Outside() + "/precious"), "precious");
    EXPECT_TRUE(fs::exists(Outside() + "/abcdefgh.ijk.temp"));
    EXPECT_EQ(TestSupport::ReadFile(InData("addons/castle.addonpkg")), "castle");
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

// A second sweep finds nothing; spellings of one folder are swept once.
TEST_F(TemporaryFileSweeperFolderTest, SweepsEachFolderOnce) {
    Put("abcdefgh.ijk.temp");
    Put("addons/abcdefgh.ijk.temp");
    std::vector<std::string> keys{"top.pkg", "./other.pkg", "addons/a.pkg", "addons//b.pkg", "addons/./c.pkg"};
    EXPECT_EQ(TemporaryFileSweeper::Sweep(Data() + "/", keys).size(), 2u);
    EXPECT_TRUE(TemporaryFileSweeper::Sweep(Data(), keys).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

TEST_F(TemporaryFileSweeperFolderTest, MissingFoldersAreNotAnError) {
    EXPECT_TRUE(TemporaryFileSweeper::Sweep(Data(), {"addons/castle.addonpkg"}).empty());
    EXPECT_TRUE(TemporaryFileSweeper::Sweep("", {"addons/castle.addonpkg"}).empty());
    Put("addons");  // a file where a key's folder would be
    EXPECT_TRUE(TemporaryFileSweeper::Sweep(Data(), {"addons/castle.addonpkg"}).empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// A file that cannot be removed gives one warning naming it, and the rest
// is still swept.
TEST_F(TemporaryFileSweeperFolderTest, AFileThatCannotBeRemovedGivesAWarningAndTheRestGoes) {
    Put("addons/aaaaaaaa.aaa.temp");
    Put("addons/bbbbbbbb.bbb.temp");
    const std::string stuck = InData("addons/aaaaaaaa.aaa.temp");
    std::vector<std::string> removed;
    {
        Engine::ScopedFileFault fault([&](Engine::FileOperation operation, const std::string& path) {
            return operation == Engine::FileOperation::Delete && path == stuck ? EACCES : 0;
        });
        removed = TemporaryFileSweeper::Sweep(Data(), {"addons/castle.addonpkg"});
    }
    EXPECT_EQ(removed, std::vector<std::string>{InData("addons/bbbbbbbb.bbb.temp")});
    EXPECT_TRUE(Has("addons/aaaaaaaa.aaa.temp"));
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_NE(log.Entries(Engine::LogLevel::Warning).front().message.find("Could not remove the temporary file " + stuck),
              std::string::npos);
}

}  // namespace

// A file whose lock is held belongs to a copy running in another instance on
// the same data folder: the sweep leaves it, and takes it once it is free.
TEST_F(TemporaryFileSweeperFolderTest, ALockedFileIsLeftForTheCopyThatHoldsIt) {
    Put("abcdefgh.ijk.temp", "running");
    {
        Engine::FileHandle running = Engine::DirectoryHandle::Open(Data()).OpenExisting("abcdefgh.ijk.temp");
        ASSERT_TRUE(running.TryLock());
        EXPECT_TRUE(TemporaryFileSweeper::Sweep(Data(), {}).empty());
        EXPECT_EQ(TestSupport::ReadFile(InData("abcdefgh.ijk.temp")), "running");
    }
    EXPECT_EQ(TemporaryFileSweeper::Sweep(Data(), {}), std::vector<std::string>{InData("abcdefgh.ijk.temp")});
}
