#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>

#include "catalogue/addon_data.h"
#include "catalogue/current_addon_container.h"
#include "catalogue/current_addon_path_to_file_container.h"
#include "engine/files/file_faults.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "install/copies_in_progress.h"
#include "shell/page_opener.h"
#include "tests/install/install_scene.h"

using namespace InstallTests;
using Engine::LogLevel;

namespace {

// A source big enough that its copy takes several frames on the virtual
// clock (the worker moves one chunk a frame).
std::string LargeContents() { return std::string(12 * (8 << 20), 'x'); }

std::vector<std::string> FilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory()) files.push_back(std::filesystem::relative(entry.path(), folder).string());
    return files;
}

// The package file cannot be opened: the request's connection error.
Engine::FileFaults::Hook SourceUnreadable() {
    return [](Engine::FileOperation operation, const std::string& path) {
        return operation == Engine::FileOperation::OpenRead && path.find("/package/") != std::string::npos ? EIO : 0;
    };
}

class AddonInstallerPageTest : public ::testing::Test {
protected:
    void SetUp() override { scene.OpenAndSettle(Page::AddonInfo); }

    Engine::Button* OpenButton() { return scene.ButtonOf(Page::AddonInstaller, "OpenAddonButton"); }
    Engine::Text* PercentText() {
        auto* object = scene.OnPage(Page::AddonInstaller, "LoadingBar/LoadPercentText");
        return object ? object->GetComponent<Engine::Text>() : nullptr;
    }
    std::vector<Engine::LogEntry> Exceptions() { return scene.log.Entries(LogLevel::Exception); }
    bool Visible(const std::string& path) {
        Engine::GameObject* object = scene.OnPage(Page::AddonInstaller, path);
        return object && object->ActiveInHierarchy();
    }
    std::string ErrorText() {
        auto* object = scene.OnPage(Page::AddonInstaller, "InstallErrorText");
        return object ? object->GetComponent<Engine::Text>()->GetText() : "<none>";
    }

    InstallScene scene;
};

TEST_F(AddonInstallerPageTest, SuccessEnablesTheOpenButtonOnlyAfterTheBar) {
    scene.WriteSource("castle contents");
    scene.Opener().Open(Page::AddonInstaller);
    scene.Frames(2);
    ASSERT_NE(OpenButton(), nullptr);
    // The copy of a small file is done by now, the bar is not.
    EXPECT_EQ(TestSupport::ReadFile(scene.TargetPath()), "castle contents");
    EXPECT_FALSE(OpenButton()->Interactable());
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_TRUE(CurrentAddonPathToFileContainer::PathToFile().empty());
    EXPECT_NE(scene.ImageOf(Page::AddonInstaller, "OpenAddonButton")->GetColor(), OPEN_COLOR);

    ASSERT_TRUE(scene.RunUntilOpenButtonEnabled());
    EXPECT_EQ(PercentText()->GetText(), "100%");
    EXPECT_EQ(scene.ImageOf(Page::AddonInstaller, "OpenAddonButton")->GetColor(), OPEN_COLOR);
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), scene.TargetPath());
    EXPECT_TRUE(Exceptions().empty());
}

// An earlier copy counts as loaded at once and is not copied again, but the
// bar still runs its whole time before the button is enabled.
TEST_F(AddonInstallerPageTest, ExistingCopyStillWaitsForTheWholeBar) {
    scene.WriteSource("new");
    TestSupport::WriteFile(scene.TargetPath(), "copied before");
    scene.Opener().Open(Page::AddonInstaller);
    scene.Frames(1);
    int frames = 1;
    while (!(OpenButton() && OpenButton()->Interactable()) && frames < 200) {
        scene.Frames(1);
        ++frames;
    }
    EXPECT_GE(frames * STEP, BAR_DURATION + 0.3 - 1e-6);  // the bar's time and its shortest pause
    EXPECT_TRUE(OpenButton()->Interactable());
    EXPECT_EQ(TestSupport::ReadFile(scene.TargetPath()), "copied before");
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), scene.TargetPath());
}

// Every result but Success: the bar runs, then the run ends with an error
// named after the result; button, flag and stored path stay as they were.
// The page says so: a connection error with the no-connection panel, every
// other result with its own sentence and the retry button.
TEST_F(AddonInstallerPageTest, FailedCopiesEndWithTheResultsName) {
    struct Case {
        const char* result;
        Engine::FileOperation operation;  // the fault, for the cases that need one
        int errorNumber;
        bool source;
    };
    const Case cases[] = {
        {"InternalError", Engine::FileOperation::Read, 0, false},
        {"DiskIsFull", Engine::FileOperation::Move, ENOSPC, true},
        {"NoAccess", Engine::FileOperation::OpenWrite, EACCES, true},
        {"UnknownError", Engine::FileOperation::Move, EIO, true},
        {"ConnectionError", Engine::FileOperation::OpenRead, EIO, true},
    };
    std::set<std::string> sentences;
    CurrentAddonContainer::SetIsDownloaded(true);
    CurrentAddonPathToFileContainer::SetPathToFile("/earlier/add-on");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        std::filesystem::remove_all(scene.env.world.Paths().streamingAssetsPath + "/addons");
        if (c.source) scene.WriteSource("contents");
        scene.log.Clear();
        {
            std::optional<Engine::ScopedFileFault> fault;
            if (std::string(c.result) == "ConnectionError")
                fault.emplace(SourceUnreadable());
            else
                fault.emplace(c.operation, c.errorNumber);
            scene.Opener().Open(Page::AddonInstaller);
            scene.Seconds(BAR_DURATION + 1.0);
        }
        auto errors = Exceptions();
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back().message, c.result);
        EXPECT_EQ(errors.back().kind, "error");
        EXPECT_EQ(PercentText()->GetText(), "100%");
        EXPECT_FALSE(OpenButton()->Interactable());
        EXPECT_NE(scene.ImageOf(Page::AddonInstaller, "OpenAddonButton")->GetColor(), OPEN_COLOR);
        EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
        EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), "/earlier/add-on");
        EXPECT_FALSE(std::filesystem::exists(scene.TargetPath()));

        bool connection = std::string(c.result) == "ConnectionError";
        EXPECT_EQ(Visible("NoConnectionPanel"), connection);
        EXPECT_EQ(Visible("InstallErrorText"), !connection);
        EXPECT_EQ(Visible("RetryInstallButton"), !connection);
        if (!connection) {
            std::string sentence = ErrorText();
            EXPECT_EQ(sentence.rfind("[", 0), std::string::npos) << "a missing entry: " << sentence;
            EXPECT_TRUE(sentences.insert(sentence).second) << "one sentence per result: " << sentence;
        }
        scene.Opener().Return(Page::AddonInfo);
        scene.Seconds(0.5);
    }
}

// The retry runs the installation again on the same page; the no-connection
// panel leads forward to the add-on page.
TEST_F(AddonInstallerPageTest, RetryInstallsOnTheSamePageAndReloadLeadsToTheAddonPage) {
    {
        Engine::ScopedFileFault fault(Engine::FileOperation::Read, 0);  // no source: InternalError
        scene.Opener().Open(Page::AddonInstaller);
        scene.Seconds(BAR_DURATION + 1.0);
    }
    Engine::Handle<Engine::GameObject> page(scene.PageRoot(Page::AddonInstaller));
    ASSERT_TRUE(Visible("RetryInstallButton"));
    scene.WriteSource("now there");
    scene.Press(Page::AddonInstaller, "RetryInstallButton");
    EXPECT_FALSE(Visible("RetryInstallButton"));
    EXPECT_FALSE(Visible("InstallErrorText"));
    ASSERT_TRUE(scene.RunUntilOpenButtonEnabled());
    EXPECT_TRUE(page && scene.PageRoot(Page::AddonInstaller) == page.Get()) << "the same page";
    EXPECT_EQ(TestSupport::ReadFile(scene.TargetPath()), "now there");
    EXPECT_EQ(scene.log.Count(LogLevel::Exception), 1) << "the first run's line only";

    scene.Opener().Return(Page::AddonInfo);
    scene.Seconds(0.5);
    std::filesystem::remove(scene.TargetPath());
    {
        Engine::ScopedFileFault fault(SourceUnreadable());
        scene.Opener().Open(Page::AddonInstaller);
        scene.Seconds(BAR_DURATION + 1.0);
    }
    ASSERT_TRUE(Visible("NoConnectionPanel"));
    scene.Press(Page::AddonInstaller, "NoConnectionPanel/ReloadButton");
    scene.Seconds(0.5);
    EXPECT_NE(scene.PageRoot(Page::AddonInfo), nullptr);
    EXPECT_EQ(scene.PageRoot(Page::AddonInstaller), nullptr);
}

TEST_F(AddonInstallerPageTest, ReturnDuringTheCopyCancelsItAndOpensTheCancelPage) {
    scene.WriteSource(LargeContents());
    scene.Opener().Open(Page::AddonInstaller);
    scene.Seconds(0.35);  // past the opener's guard, the copy still running
    ASSERT_FALSE(std::filesystem::exists(scene.TargetPath()));
    scene.Press(Page::AddonInstaller, "ReturnButton");
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::CancelInstall);
    EXPECT_EQ(scene.inter->showCalls, 0);

    scene.Seconds(BAR_DURATION + 1.5);
    auto errors = Exceptions();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "Cancel");
    EXPECT_EQ(scene.PageRoot(Page::AddonInstaller), nullptr);
    EXPECT_TRUE(FilesUnder(scene.env.world.Paths().persistentDataFolder).empty());
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_TRUE(CurrentAddonPathToFileContainer::PathToFile().empty());
}

TEST_F(AddonInstallerPageTest, CancelPageButtons) {
    scene.WriteSource(LargeContents());
    scene.Opener().Open(Page::AddonInstaller);
    scene.Seconds(0.35);
    scene.Press(Page::AddonInstaller, "ReturnButton");
    scene.Seconds(0.5);

    // Disagree: back to a fresh installer page whose new copy succeeds.
    scene.Press(Page::CancelInstall, "DisagreeButton");
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInstaller);
    ASSERT_TRUE(scene.RunUntilOpenButtonEnabled(10));
    EXPECT_EQ(TestSupport::ReadFile(scene.TargetPath()).size(), LargeContents().size());

    // Agree: back to the add-on page, without an advertisement.
    CurrentAddonContainer::SetIsDownloaded(false);
    scene.Opener().Open(Page::CancelInstall);
    scene.Seconds(0.5);
    scene.Press(Page::CancelInstall, "AgreeButton");
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
    EXPECT_EQ(scene.inter->showCalls, 0);
}

TEST_F(AddonInstallerPageTest, ReturnAfterCompletionShowsAnAdAndGoesBack) {
    scene.WriteSource("contents");
    scene.Opener().Open(Page::AddonInstaller);
    ASSERT_TRUE(scene.RunUntilOpenButtonEnabled());
    scene.Press(Page::AddonInstaller, "ReturnButton");
    EXPECT_EQ(scene.inter->showCalls, 1);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
    scene.Seconds(0.5);
    EXPECT_EQ(scene.PageRoot(Page::AddonInstaller), nullptr);
    EXPECT_TRUE(std::filesystem::exists(scene.TargetPath()));
    EXPECT_TRUE(Exceptions().empty());
}

// A flag left set by an earlier installation takes the installed branch at
// once: advertisement and return, the copy not cancelled.
TEST_F(AddonInstallerPageTest, StaleDownloadedFlagTakesTheInstalledBranch) {
    CurrentAddonContainer::SetIsDownloaded(true);
    scene.WriteSource(LargeContents());
    scene.Opener().Open(Page::AddonInstaller);
    scene.Seconds(0.35);
    scene.Press(Page::AddonInstaller, "ReturnButton");
    EXPECT_EQ(scene.inter->showCalls, 1);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
    scene.Seconds(BAR_DURATION + 1.5);
    EXPECT_TRUE(std::filesystem::exists(scene.TargetPath()));
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), scene.TargetPath());
    EXPECT_TRUE(Exceptions().empty());
}

// The back key leaves the copy running: the run outlives its page, finds the
// page's objects gone, leaves the flag alone and still stores the path.
TEST_F(AddonInstallerPageTest, BackKeyDuringTheCopyLeavesItRunning) {
    scene.WriteSource(LargeContents());
    scene.Opener().Open(Page::AddonInstaller);
    scene.Seconds(0.35);
    scene.Opener().OpenLastPage();
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::CancelInstall);
    EXPECT_TRUE(CopiesInProgress::Contains(FILE_KEY)) << "a removal of this add-on is refused meanwhile";
    scene.Seconds(BAR_DURATION + 2.0);
    EXPECT_FALSE(CopiesInProgress::Contains(FILE_KEY));
    EXPECT_EQ(scene.PageRoot(Page::AddonInstaller), nullptr);
    EXPECT_EQ(TestSupport::ReadFile(scene.TargetPath()).size(), LargeContents().size());
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), scene.TargetPath());
    EXPECT_TRUE(Exceptions().empty());
}

// The back key during a long copy of one add-on, then the installation of
// another: the first run, outliving its page, ends after the second stored
// its path and must not replace it, or the open button would hand the game
// the other add-on's file.
TEST_F(AddonInstallerPageTest, AnOrphanedRunNeverOverridesALaterOne) {
    scene.WriteSource(LargeContents());  // twelve frames of copying
    scene.Opener().Open(Page::AddonInstaller);
    scene.Frames(1);
    // Half-second frames: the page changes and the second run's bar take a
    // few frames each, while the first copy still needs its twelve.
    scene.World().GetClock().SetVirtual(0.5);
    scene.Frames(1);
    scene.Opener().OpenLastPage();
    ASSERT_EQ(scene.Opener().LastOpenedPage(), Page::CancelInstall);
    scene.Frames(1);

    const std::string otherKey = "addons/sky_islands.addonpkg";
    const std::string otherTarget = scene.World().Paths().persistentDataFolder + "/" + otherKey;
    TestSupport::WriteFile(scene.World().Paths().streamingAssetsPath + "/" + otherKey, "sky islands");
    CurrentAddonContainer::SetCurrentAddon(
        std::make_shared<AddonData>("sky", "", nullptr, std::vector<Engine::SpritePtr>{}, otherKey));
    scene.Press(Page::CancelInstall, "DisagreeButton");
    scene.Frames(1);  // the new page's first frame disables its open button
    for (int frame = 0; frame < 10 && !(OpenButton() && OpenButton()->Interactable()); ++frame) scene.Frames(1);
    ASSERT_TRUE(OpenButton() && OpenButton()->Interactable());
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), otherTarget);
    ASSERT_FALSE(std::filesystem::exists(scene.TargetPath())) << "the first copy ended too early for the test";

    scene.Frames(15);
    EXPECT_EQ(TestSupport::ReadFile(scene.TargetPath()).size(), LargeContents().size());
    EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), otherTarget);
    EXPECT_TRUE(Exceptions().empty());
}

TEST_F(AddonInstallerPageTest, BackKeyAfterCompletionReturnsToTheAddonPage) {
    scene.WriteSource("contents");
    scene.Opener().Open(Page::AddonInstaller);
    ASSERT_TRUE(scene.RunUntilOpenButtonEnabled());
    scene.Opener().OpenLastPage();
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
}

// Without any one of the three objects CompleteInstall does nothing, not
// even the flag; the path is stored all the same.
TEST(AddonInstallerPageMissingObjects, CompleteInstallNeedsAllThree) {
    for (Missing missing : {Missing::OpenAddonButton, Missing::OpenAddonButtonImage, Missing::ButtonImage}) {
        SCOPED_TRACE(static_cast<int>(missing));
        InstallScene scene(missing);
        scene.OpenAndSettle(Page::AddonInfo);
        scene.WriteSource("contents");
        scene.Opener().Open(Page::AddonInstaller);
        scene.Seconds(BAR_DURATION + 1.0);
        EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
        EXPECT_EQ(CurrentAddonPathToFileContainer::PathToFile(), scene.TargetPath());
        if (auto* open = scene.ButtonOf(Page::AddonInstaller, "OpenAddonButton")) {
            EXPECT_FALSE(open->Interactable());
            EXPECT_NE(scene.ImageOf(Page::AddonInstaller, "OpenAddonButton")->GetColor(), OPEN_COLOR);
        }
        EXPECT_TRUE(scene.log.Entries(LogLevel::Exception).empty());
    }
}

}  // namespace
