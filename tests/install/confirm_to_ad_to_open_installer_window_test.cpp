/*
 * Drives the confirm window with a fake rewarded ad and checks which page is open afterwards.
 * Pressing AgreeButton asks for the ad; its result, given at once or later through Finish, decides
 * whether the installer opens. The tests compare the opener's last page, starting from the add-on
 * page that SetUp opens.
 */
#include <gtest/gtest.h>

#include "ads/ads_controller.h"
#include "catalogue/current_addon_container.h"
#include "engine/core/world.h"
#include "engine/di/di_container.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "install/confirm_to_ad_to_open_installer_window.h"
#include "shell/page_opener.h"
#include "tests/install/install_scene.h"

using namespace InstallTests;
using Scripts::AD::AdsResult;

namespace {

// The window made over the add-on page, as the add-on page makes it.
class ConfirmWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.WriteSource("contents");
        scene.OpenAndSettle(Page::AddonInfo);
        window = &scene.World().System<Engine::DiContainer>().Instantiate(ConfirmWindowPrefab(),
                                                                           scene.PageRoot(Page::AddonInfo));
        scene.Frames(1);
    }
    void Agree() { window->Find("AgreeButton")->GetComponent<Engine::Button>()->Press(); }

    InstallScene scene;
    Engine::GameObject* window = nullptr;
};

TEST_F(ConfirmWindowTest, OnlyAWatchedOrUnavailableAdOpensTheInstaller) {
    // Watched comes last because it leaves the add-on page; the rows before it keep the window
    // there, so AgreeButton can be pressed again.
    const std::pair<AdsResult, bool> cases[] = {
        {AdsResult::NotWatched, false},
        {AdsResult::Error, false},
        {AdsResult::Watched, true},
    };
    for (auto [result, opens] : cases) {
        SCOPED_TRACE(Scripts::AD::AdsResultName(result));
        Agree();
        ASSERT_TRUE(scene.reward->HasPending());
        scene.reward->Finish(result);
        scene.Frames(1);
        EXPECT_EQ(scene.Opener().LastOpenedPage(), opens ? Page::AddonInstaller : Page::AddonInfo);
    }
    // One show for each press: an unwatched or failed ad does not use up the window.
    EXPECT_EQ(scene.reward->showCalls, 3);
}

TEST_F(ConfirmWindowTest, NotReadyOpensTheInstallerAsIfWatched) {
    scene.reward->loaded = false;  // the facade answers NotReady at once
    Agree();
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInstaller);
}

// Unlike the direct path, this one leaves the downloaded flag as it was.
TEST_F(ConfirmWindowTest, TheDownloadedFlagIsLeftAlone) {
    CurrentAddonContainer::SetIsDownloaded(true);
    // The ad answers inside the press, so no frame has to run before the checks.
    scene.reward->immediate = AdsResult::Watched;
    Agree();
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInstaller);
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
}

TEST_F(ConfirmWindowTest, AResultAfterTheWindowIsGoneOpensNothing) {
    Agree();
    scene.World().Destroy(*window);
    scene.Frames(1);
    // The fake ad still holds its callback after the window is destroyed, and calling it must not
    // open a page.
    scene.reward->Finish(AdsResult::Watched);
    scene.Frames(1);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
    EXPECT_EQ(scene.World().Find("AddonInstaller"), nullptr);
}

}  // namespace
