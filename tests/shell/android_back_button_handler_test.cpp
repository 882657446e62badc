/*
 * Sends Escape to a shell scene and checks the page it leads to and the number of interstitials
 * requested. Each press asks for an advertisement, and on pages with a way back it also changes
 * the page. A guard blocks further changes for a short while after one, so tests with several
 * changes wait between presses.
 */
#include <gtest/gtest.h>

#include "tests/shell/shell_fixture.h"

using namespace ShellTestSupport;

namespace {

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override { scene.Tick(); }
    ShellScene scene;
};

TEST_F(BackKeyTest, PressOnTheMenuOrSplashAsksForAnInterstitialAndStays) {
    for (Page page : {Page::StartLoading, Page::MainMenu}) {
        scene.OpenAndSettle(page);
        // The counter keeps running across both pages of the loop, so only its increase is
        // compared.
        int before = scene.inter->showCalls;
        scene.PressKey(Engine::KeyCode::Escape);
        EXPECT_EQ(scene.inter->showCalls, before + 1) << PageName(page);
        EXPECT_EQ(scene.Opener().LastOpenedPage(), page);
        EXPECT_FALSE(scene.Opener().IsOpening());
    }
}

TEST_F(BackKeyTest, InstallerGoesToTheAddonOnceDownloadedAndToTheCancelPageBefore) {
    scene.OpenAndSettle(Page::AddonInstaller);
    scene.PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::CancelInstall);
    // Half a second lets the guard of the previous change run out; before that, the next press
    // would request an advertisement but leave the page alone.
    scene.Tick(ShellScene::Frames(0.5));
    scene.PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInstaller);
    scene.Tick(ShellScene::Frames(0.5));
    scene.addonDownloaded = true;
    scene.PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
}

TEST_F(BackKeyTest, TwoPressesWithinTheGuardAskTwiceAndChangeOnce) {
    scene.OpenAndSettle(Page::AddonSupportedVersions);
    scene.PressKey(Engine::KeyCode::Escape);
    // No wait separates this press from the first, so it falls within the guard. Both count as
    // requests, yet the page stays at AddonInfo and goes no further back.
    scene.PressKey(Engine::KeyCode::Escape);
    EXPECT_EQ(scene.inter->showCalls, 2);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::AddonInfo);
}

TEST_F(BackKeyTest, KeyHeldDownCountsOnce) {
    scene.OpenAndSettle(Page::Settings);
    // Only the key-down is queued, so the key stays held for 60 frames. One press must be counted,
    // and the later release must add nothing.
    scene.world.GetInput().QueueKey(Engine::KeyCode::Escape, true);
    scene.Tick(60);
    EXPECT_EQ(scene.inter->showCalls, 1);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::MainMenu);
    scene.world.GetInput().QueueKey(Engine::KeyCode::Escape, false);
    scene.Tick();
    EXPECT_EQ(scene.inter->showCalls, 1);
}

TEST_F(BackKeyTest, ShownInterstitialDoesNotDelayThePageChangeButHoldsTheGuardUntilItEnds) {
    // Without an immediate result the advertisement stays open until Finish is called.
    scene.inter->immediate.reset();
    scene.OpenAndSettle(Page::Instruction);
    scene.world.GetInput().QueueKey(Engine::KeyCode::Escape, true);
    scene.Tick();
    EXPECT_TRUE(scene.Ads().IsAdsShowing());
    EXPECT_EQ(scene.world.GetClock().TimeScale(), 0);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::MainMenu);
    // 120 frames pass at time scale 0, so the guard makes no progress. Once the advertisement
    // ends, 0.35 seconds are enough to release it.
    scene.Tick(120);
    EXPECT_TRUE(scene.Opener().IsOpening()) << "the guard counts scaled time, stopped by the advertisement";
    scene.inter->Finish(Scripts::AD::AdsResult::Watched);
    scene.Tick(ShellScene::Frames(0.35));
    EXPECT_FALSE(scene.Opener().IsOpening());
}

}  // namespace
