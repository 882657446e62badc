/*
 * Plays the splash page frame by frame in a ShellScene and checks what becomes of the banner, the
 * tap label, the opened page and the interstitial's show calls. A small hand-built prefab stands
 * in for the real page layout, and the scene's start point opens it on the first tick. Input is
 * queued on the world and takes effect in later ticks, so the order of QueuePointer and Tick calls
 * decides which frame sees a press or a release.
 */
#include <gtest/gtest.h>

#include "engine/io/log.h"
#include "engine/ui/text.h"
#include "shell/loading_bar.h"
#include "shell/start_loading_page.h"
#include "tests/shell/shell_fixture.h"

using namespace ShellTestSupport;

namespace {

// The splash as its template lays it out, reduced to what the page uses.
Engine::Prefab SplashPage() {
    return {"StartLoading", [](Engine::GameObject& root) {
                Engine::World& w = root.GetWorld();
                Engine::RectTransform::Of(root).Stretch();
                auto& barObject = w.CreateObject("LoadingBar", &root);
                Engine::RectTransform::Of(barObject);
                auto& fill = w.CreateObject("LoadingProgressBar", &barObject).AddComponent<Engine::Image>();
                auto& full = w.CreateObject("FullLoadedProgressBar", &barObject);
                Engine::RectTransform::Of(full);
                auto& text = w.CreateObject("LoadPercentText", &root).AddComponent<Engine::Text>();
                // The bar and the page take pointers to objects made earlier in this function, so
                // the parts are created first and StartLoadingPage is added last.
                auto& bar = barObject.AddComponent<LoadingBar>(&fill, &full, &text);
                auto& tap = w.CreateObject("TapToContinueText", &root);
                tap.AddComponent<Engine::Text>().SetText("Tap");
                root.AddComponent<StartLoadingPage>(&bar, &tap);
            }};
}

// Both settings are needed: the page entry supplies the prefab, and the start point opens it
// without any call from the test.
SceneOptions SplashSceneOptions() {
    SceneOptions options;
    options.pages[0] = {SplashPage(), Page::StartLoading};
    options.withStartPoint = true;
    return options;
}

class StartLoadingPageTest : public ::testing::Test {
protected:
    // Looks the page up afresh on each call, since the tests go on after the splash has been left;
    // null when there is no such page.
    StartLoadingPage* Splash() {
        Engine::GameObject* page = scene.NewestPage(Page::StartLoading);
        return page ? page->GetComponent<StartLoadingPage>() : nullptr;
    }
    Engine::GameObject* TapLabel() { return scene.world.Find("StartLoading/TapToContinueText"); }
    // Counts PageMarker components in the whole world. SplashPage() adds none, so the splash does
    // not raise the number.
    int MainMenus() { return static_cast<int>(scene.world.FindObjectsOfType<PageMarker>().size()); }

    ShellScene scene{SplashSceneOptions()};
};

TEST_F(StartLoadingPageTest, HidesTheBannerOnItsFirstFrameAndTheTapLabelUntilLoaded) {
    // The banner has to be showing beforehand, or the check that the splash hides it would pass
    // without proving anything.
    scene.banner->RaiseLoaded();
    ASSERT_TRUE(scene.banner->visible);
    scene.Tick();  // the start point opens the splash
    scene.Tick();  // the splash's first frame
    EXPECT_FALSE(scene.banner->visible);
    ASSERT_NE(TapLabel(), nullptr);
    EXPECT_FALSE(TapLabel()->ActiveSelf());
    EXPECT_FALSE(Splash()->IsLoaded());

    scene.Tick(ShellScene::Frames(2.9));
    EXPECT_TRUE(Splash()->IsLoaded());
    EXPECT_TRUE(TapLabel()->ActiveSelf());
    EXPECT_EQ(scene.world.Find("StartLoading/LoadPercentText")->GetComponent<Engine::Text>()->GetText(), "100%");
    // Without a touch the splash stays.
    scene.Tick(120);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::StartLoading);
    EXPECT_EQ(scene.inter->showCalls, 0);
}

TEST_F(StartLoadingPageTest, TouchHeldThroughLoadingOpensTheMenuOnceAsSoonAsTheBarIsFull) {
    scene.banner->RaiseLoaded();
    // The press is queued before the splash exists and never released in this test, so the touch
    // is held from start to end.
    scene.world.GetInput().QueuePointer(true);
    scene.Tick(2);
    bool opened = false;
    // The frame limit makes a splash that never finishes fail at the assertion below instead of
    // looping for ever.
    for (int frame = 0; frame < ShellScene::Frames(3) && !opened; ++frame) {
        // Sampled before the tick, so it tells whether the bar was already full at the end of the
        // previous frame.
        bool loadedBefore = Splash() && Splash()->IsLoaded();
        scene.Tick();
        opened = scene.Opener().LastOpenedPage() == Page::MainMenu;
        if (opened) { EXPECT_TRUE(loadedBefore) << "the menu opens in the first frame after the bar is full"; }
    }
    ASSERT_TRUE(opened);
    EXPECT_TRUE(scene.banner->visible);
    EXPECT_EQ(scene.inter->showCalls, 1);
    // Checked in the very frame that opened the menu, where the splash can still be looked up.
    EXPECT_FALSE(Splash()->IsLoaded());

    // Held on for two more seconds: still one menu, one request.
    scene.Tick(120);
    EXPECT_EQ(MainMenus(), 1);
    EXPECT_EQ(scene.inter->showCalls, 1);
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{"MainMenu"});
}

TEST(StartLoadingPageTapTest, ATapAfterLoadingOpensTheMenuUnlessAnOverlayHasIt) {
    struct Case {
        const char* name;
        bool withinOneFrame;  // press and release queued together (a quick click)
        bool overlay;         // a full-screen advertisement or form is up
        bool opensMenu;
    };
    const Case cases[] = {
        {"tap over two frames", false, false, true},
        {"click within one frame", true, false, true},
        {"tap on an overlay", false, true, false},
        {"quick click on an overlay", true, true, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, so an opened menu or a counted show call cannot carry over
        // into the next one.
        ShellScene scene{SplashSceneOptions()};
        scene.Tick(ShellScene::Frames(3));
        ASSERT_TRUE(scene.world.FindObjectOfType<StartLoadingPage>()->IsLoaded()) << c.name;
        Engine::Input& input = scene.world.GetInput();
        if (c.overlay) input.AddOverlay();
        input.QueuePointer(true);
        // Without this tick the press and the release reach the page in the same frame.
        if (!c.withinOneFrame) scene.Tick();
        input.QueuePointer(false);
        scene.Tick(2);
        // The overlay goes only after the release; the two frames that follow show that the tap it
        // took is not delivered late.
        if (c.overlay) input.RemoveOverlay();
        scene.Tick(2);
        EXPECT_EQ(scene.Opener().LastOpenedPage() == Page::MainMenu, c.opensMenu) << c.name;
        EXPECT_EQ(scene.inter->showCalls, c.opensMenu ? 1 : 0) << c.name;
    }
}

TEST_F(StartLoadingPageTest, SplashLeftBeforeTheBarEndsLeavesNoTrace) {
    // Captures from before the first tick, so an exception logged by a bar whose page has gone is
    // counted.
    Engine::LogCapture log;
    scene.Tick(ShellScene::Frames(0.5));
    scene.Opener().Open(Page::Settings);
    scene.Tick(ShellScene::Frames(3));
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 0);
    // A touch after the splash has gone must not open the menu on its behalf.
    scene.world.GetInput().QueuePointer(true);
    scene.Tick(5);
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::Settings);
}

}  // namespace
