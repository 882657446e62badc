#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

using namespace Engine;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

TEST(PreferencesTest, ValuesSurviveARestartThroughTheFrameLoop) {
    TestSupport::TempDir dir;
    {
        World world;
        world.Paths().persistentDataFolder = dir.Path().string();
        world.LoadPreferences();
        EXPECT_EQ(world.Prefs().GetInt("VolumeValue", 1), 1) << "missing key gives the caller's default";
        world.Prefs().SetInt("VolumeValue", 0);
        EXPECT_FALSE(std::filesystem::exists(dir / "preferences.json")) << "nothing is written mid-frame";
        world.Tick();
        EXPECT_TRUE(std::filesystem::exists(dir / "preferences.json"));
    }
    World world;
    world.Paths().persistentDataFolder = dir.Path().string();
    world.LoadPreferences();
    EXPECT_EQ(world.Prefs().GetInt("VolumeValue", 1), 0);
    EXPECT_EQ(ReadFile(dir / "preferences.json"), R"({"VolumeValue":0})");
}

TEST(PreferencesTest, BadFilesReadAsEmptyWithOneWarning) {
    struct Case {
        const char* contents;
        int warnings;
    } cases[] = {
        {"{\"VolumeValue\": 0", 1},          // torn
        {"[1, 2]", 1},                        // not an object
        {"", 1},                              // empty file
        {"{\"a\": \"text\", \"b\": 2.5}", 1},  // values that are not integers
        {"{\"a\": 99999999999}", 1},          // out of int range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        TestSupport::TempDir dir;
        WriteFile(dir / "preferences.json", c.contents);
        LogCapture log;
        Preferences prefs(dir / "preferences.json");
        EXPECT_EQ(prefs.GetInt("VolumeValue", 7), 7);
        EXPECT_EQ(prefs.GetInt("a", 7), 7);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
    }
}

TEST(PreferencesTest, WriteLeavesNoTemporaryFileAndReplacesTheOldOne) {
    TestSupport::TempDir dir;
    Preferences prefs(dir / "preferences.json");
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Flush());
    prefs.SetInt("a", 2);
    prefs.SetInt("b", -3);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_FALSE(prefs.IsDirty());
    Preferences reread(dir / "preferences.json");
    EXPECT_EQ(reread.GetInt("a"), 2);
    EXPECT_EQ(reread.GetInt("b"), -3);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(PreferencesTest, UnwritableFolderReportsAnErrorAndKeepsTheValues) {
    TestSupport::TempDir dir;
    WriteFile(dir / "file", "x");
    LogCapture log;
    Preferences prefs(dir / "file/preferences.json");  // parent is a file
    prefs.SetInt("a", 5);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_EQ(prefs.GetInt("a"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// What stands at the temporary file's name is never written through: a link
// goes itself, a leftover of a write cut short is replaced, and one that
// another process is writing (it holds the lock) makes this write wait.
TEST(PreferencesTest, TheTemporaryFileIsMadeAfreshAndNeverThroughALink) {
    TestSupport::TempDir dir;
    const std::string writing = dir / "preferences.json.writing";
    WriteFile(dir / "outside.txt", "outside");
    std::filesystem::create_symlink(dir / "outside.txt", writing);
    Preferences prefs(dir / "preferences.json");
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(ReadFile(dir / "outside.txt"), "outside");
    EXPECT_EQ(ReadFile(dir / "preferences.json"), R"({"a":1})");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(writing)));

    WriteFile(writing, "a write cut short");
    prefs.SetInt("a", 2);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(ReadFile(dir / "preferences.json"), R"({"a":2})");
    EXPECT_FALSE(std::filesystem::exists(writing));

    WriteFile(writing, "another process is writing");
    int held = ::open(writing.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    LogCapture log;
    prefs.SetInt("a", 3);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(prefs.IsDirty());
    EXPECT_EQ(ReadFile(writing), "another process is writing");
    EXPECT_EQ(ReadFile(dir / "preferences.json"), R"({"a":2})");
    ::close(held);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(ReadFile(dir / "preferences.json"), R"({"a":3})");
}

// A write that keeps failing is retried after a pause that doubles (1 s,
// 2 s, 4 s...), and its error is logged again only when it changes.
TEST(PreferencesTest, FailingWriteIsRetriedWithAGrowingPauseAndLoggedOncePerDistinctError) {
    TestSupport::TempDir dir;
    const auto target = dir / "prefs/preferences.json";
    WriteFile(dir / "prefs", "a file where the folder should be");
    LogCapture log;
    Preferences prefs(target);
    prefs.SetInt("a", 5);
    struct Step {
        double now;
        const char* change;  // what is done to the disk before this call
        int errors;          // error lines after the call
        bool written;
    };
    const Step steps[] = {
        {0.0, "", 1, false},
        {0.5, "", 1, false},  // within the first pause: not tried
        {1.0, "", 1, false},  // the same error again: not logged
        {2.9, "folder", 1, false},  // the disk is fixed, but the 2 s pause runs to 3.0
        {3.0, "", 2, false},  // a new error: the target is a folder now
        {6.9, "clear", 2, false},
        {7.0, "", 2, true},
    };
    for (const Step& s : steps) {
        if (std::string(s.change) == "folder") {
            std::filesystem::remove(dir / "prefs");
            std::filesystem::create_directories(target);
        } else if (std::string(s.change) == "clear") {
            std::filesystem::remove(target);
        }
        prefs.FlushWhenDue(s.now);
        EXPECT_EQ(log.Count(LogLevel::Error), s.errors) << "at " << s.now;
        EXPECT_EQ(std::filesystem::is_regular_file(target), s.written) << "at " << s.now;
    }
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_EQ(Preferences(target).GetInt("a"), 5);
}
