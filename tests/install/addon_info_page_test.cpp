/*
 * Presses the install button of the add-on page on either side of a random draw and follows where
 * each side leads. The fixture reseeds the world just before the press, so the draw behind the
 * button is known in advance. A draw of at most 50 shows an interstitial and opens the installer
 * page at once, while a higher one only puts a confirm window over the page. The downloaded flag
 * starts out true, so the cases can tell the path that clears it from the one that does not.
 */
#include <gtest/gtest.h>

#include "catalogue/current_addon_container.h"
#include "engine/io/random.h"
#include "shell/page_opener.h"
#include "tests/install/install_scene.h"

using namespace InstallTests;

namespace {

// The first seed whose first draw of the gate's stream falls on the asked side.
uint64_t SeedWhere(bool withinChance) {
    for (uint64_t seed = 1;; ++seed) {
        Engine::RandomSource probe(seed);
        // Stream name, range and the inclusive 50 have to mirror the page's own draw, or the seed
        // found would say nothing about the press.
        if ((probe.Stream("ad chance").Range(0.0f, 100.0f) <= 50.0f) == withinChance) return seed;
    }
}

class AddonInfoPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.WriteSource("contents");
        scene.OpenAndSettle(Page::AddonInfo);
        CurrentAddonContainer::SetIsDownloaded(true);  // left from an earlier installation
    }
    void PressInstall(bool withinChance) {
        scene.World().Random().SetSeed(SeedWhere(withinChance));
        scene.Press(Page::AddonInfo, "OpenAddonInstallerButton");
    }
    Engine::GameObject* Window() { return scene.OnPage(Page::AddonInfo, "ConfirmWindow"); }

    InstallScene scene;
};

TEST_F(AddonInfoPageTest, WithinTheChanceAnInterstitialAndTheInstallerAtOnce) {
    scene.inter->immediate.reset();  // the advertisement is still showing
    PressInstall(true);
    EXPECT_EQ(scene.inter->showCalls, 1);
    EXPECT_TRUE(scene.inter->HasPending());
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInstaller);
    EXPECT_FALSE(CurrentAddonContainer::IsDownloaded());
    EXPECT_EQ(Window(), nullptr);
    // Finished only after the checks above, which shows that the installer page does not wait for
    // the advertisement to end.
    scene.inter->Finish(Scripts::AD::AdsResult::Watched);
}

TEST_F(AddonInfoPageTest, AboveTheChanceTheConfirmWindowOverThePage) {
    PressInstall(false);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(scene.inter->showCalls, 0);
    EXPECT_EQ(scene.reward->showCalls, 0);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());

    // The window dies with its page.
    scene.Opener().Return(Page::Addons);
    scene.Seconds(0.5);
    EXPECT_EQ(scene.PageRoot(Page::AddonInfo), nullptr);
    EXPECT_EQ(scene.World().Find("ConfirmWindow"), nullptr);
}

TEST_F(AddonInfoPageTest, TheConfirmPathOpensTheInstallerWithoutClearingTheFlag) {
    PressInstall(false);
    scene.Frames(1);
    scene.reward->immediate = Scripts::AD::AdsResult::Watched;
    scene.Press(Page::AddonInfo, "ConfirmWindow/AgreeButton");
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInstaller);
    EXPECT_TRUE(CurrentAddonContainer::IsDownloaded());
}

}  // namespace
