#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "catalogue/current_addon_path_to_file_container.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "install/addon_opener_button.h"
#include "install/android_content_opener_wrapper.h"
#include "platform/child_process.h"
#include "platform/desktop_content_opener.h"
#include "platform/java_bridge.h"
#include "shell/page_opener.h"
#include "tests/install/install_scene.h"

using Engine::LogLevel;
using namespace InstallTests;

namespace {

// The open button wired to the desktop plugin, which hands files to the
// stand-in game; the game records what it gets in a file of the test.
class HandOffTest : public ::testing::Test {
protected:
    // The record's path goes into the environment before any press, because a child process
    // inherits the environment as it is when it starts. Forgetting the handles keeps the wrapper
    // from using a plugin of an earlier test's runtime.
    void SetUp() override {
        CurrentAddonPathToFileContainer::Clear();
        AndroidContentOpenerWrapper::ForgetCachedHandles();
        setenv("ADDON_GAME_RECORD", record.c_str(), 1);
        Platform::DesktopContentOpener::InstallRuntime({.hasWindow = false, .gameHandler = STAND_IN_GAME});
    }
    // Path, environment variable, handles and runtime belong to the whole process, so whatever
    // stayed set here would reach the next test.
    void TearDown() override {
        unsetenv("ADDON_GAME_RECORD");
        AndroidContentOpenerWrapper::ForgetCachedHandles();
        Platform::JavaBridge::SetRuntime(nullptr);
        CurrentAddonPathToFileContainer::Clear();
    }

    Engine::Button& MakeButton() {
        auto& object = test.world.CreateObject("OpenAddonButton");
        Engine::RectTransform::Of(object);
        object.AddComponent<AddonOpenerButton>();
        return *object.GetComponent<Engine::Button>();
    }

    // The stand-in runs on its own: wait (in real time, frames going on) for
    // its record to hold `lines` lines.
    std::string WaitForRecord(size_t lines) {
        // At most 500 rounds of ten milliseconds, so about five seconds of sleeping. After that
        // the placeholder text makes the caller's comparison fail instead of letting the test
        // hang. Counting line ends also passes over a record whose last line is not finished yet.
        for (int i = 0; i < 500; ++i) {
            if (std::filesystem::exists(record)) {
                std::string text = TestSupport::ReadFile(record);
                if (static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) return text;
            }
            test.world.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "<no record>";
    }
    // Gives up silently at the same limit, so the caller has to check the number of running
    // children itself.
    void WaitUntilReaped() {
        for (int i = 0; i < 500 && Platform::ChildProcess::Running() > 0; ++i) {
            test.world.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    TestSupport::TestWorld test;
    // Must stay declared after `test`, whose data folder it is built from, since members are
    // initialised in order of declaration.
    std::string record = test.dataDir / "game-record.txt";
    Engine::LogCapture log;
};

TEST_F(HandOffTest, APressWithoutAStoredPathOnlyLogsANullReference) {
    Engine::Button& button = MakeButton();
    test.world.Tick();
    button.Press();
    auto errors = log.Entries(LogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].kind, "null reference");
    EXPECT_EQ(Platform::ChildProcess::Running(), 0);
    EXPECT_FALSE(std::filesystem::exists(record));
    EXPECT_TRUE(button.Interactable());
}

TEST_F(HandOffTest, EachPressHandsTheStoredFileToTheGame) {
    const std::string addon = test.dataDir / "castle.addonpkg";
    TestSupport::WriteFile(addon, "add-on");
    CurrentAddonPathToFileContainer::SetPathToFile(addon);
    Engine::Button& button = MakeButton();
    test.world.Tick();
    button.Press();
    EXPECT_EQ(WaitForRecord(1), addon + "\n");
    button.Press();
    // The record keeps the first press's line, so this wait needs two lines; asking for one would
    // return at once with the old text.
    EXPECT_EQ(WaitForRecord(2), addon + "\n" + addon + "\n");
    WaitUntilReaped();
    EXPECT_EQ(Platform::ChildProcess::Running(), 0);
    EXPECT_TRUE(log.Entries(LogLevel::Exception).empty());
}

// Results change nothing on screen: a deleted file and a missing game are
// quiet, and the button stays as it was.
TEST_F(HandOffTest, FailedHandOffsChangeNothing) {
    const std::string addon = test.dataDir / "castle.addonpkg";
    CurrentAddonPathToFileContainer::SetPathToFile(addon);  // never written: deleted
    Engine::Button& button = MakeButton();
    test.world.Tick();
    button.Press();
    Platform::DesktopContentOpener::InstallRuntime({.hasWindow = false, .gameHandler = "none"});
    AndroidContentOpenerWrapper::ForgetCachedHandles();
    TestSupport::WriteFile(addon, "add-on");
    button.Press();
    test.world.Tick();
    EXPECT_TRUE(button.Interactable());
    // Counts entries of every level, so a mere warning would fail here too.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(record));
}

// The whole road: the installer copies the file, its open button hands the
// copy to the game.
TEST(InstallAndHandOff, TheGameReceivesTheCopiedFile) {
    InstallScene scene;
    const std::string record = scene.env.dataDir / "game-record.txt";
    setenv("ADDON_GAME_RECORD", record.c_str(), 1);
    Platform::DesktopContentOpener::InstallRuntime({.hasWindow = false, .gameHandler = STAND_IN_GAME});
    scene.WriteSource("castle contents");
    scene.OpenAndSettle(Page::AddonInfo);
    scene.Opener().Open(Page::AddonInstaller);
    ASSERT_TRUE(scene.RunUntilOpenButtonEnabled());
    scene.Press(Page::AddonInstaller, "OpenAddonButton");
    std::string text;
    // Ends at the first text read, or with an empty one after about five seconds, which then fails
    // the comparison below.
    for (int i = 0; i < 500 && text.empty(); ++i) {
        if (std::filesystem::exists(record)) text = TestSupport::ReadFile(record);
        scene.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    unsetenv("ADDON_GAME_RECORD");
    EXPECT_EQ(text, scene.TargetPath() + "\n");
    EXPECT_EQ(TestSupport::ReadFile(scene.TargetPath()), "castle contents");
}

}  // namespace
