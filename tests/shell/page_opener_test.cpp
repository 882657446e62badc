/*
 * Exercises PageOpener inside the whole navigation scene that ShellScene builds: which page is
 * shown, which requests are dropped and where a step back leads. An accepted request creates the
 * new page at once, slides the old one away and starts a guard that drops further requests. The
 * guard lasts 0.3 s and the slides 0.4 s, so for a short time a new request is accepted while the
 * last slide still runs. OpenAndSettle waits 30 frames, past both.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "tests/shell/shell_fixture.h"

using namespace ShellTestSupport;

namespace {

TEST(PageOpenerTest, StartPointAsksForSixtyFramesAndOpensTheSplashWithoutAClosingSlide) {
    ShellScene scene({.withStartPoint = true});
    // Read before the first tick, so the start point must have asked for the rate while the scene
    // was being built.
    EXPECT_EQ(scene.world.GetClock().TargetFrameRate(), 60);
    scene.Tick();
    ASSERT_EQ(scene.LivePages(), std::vector<std::string>{"StartLoading"});
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::StartLoading);
    EXPECT_TRUE(scene.Opener().IsOpening());
    // The splash enters from the right, and nothing else slides.
    Engine::GameObject* splash = scene.NewestPage(Page::StartLoading);
    EXPECT_GT(scene.LocalX(*splash), 0);
    // Frames(0.45) gives 27 frames, 3 more than the slide needs.
    scene.Tick(ShellScene::Frames(0.45));
    EXPECT_FLOAT_EQ(scene.LocalX(*splash), 0);
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{"StartLoading"});
}

TEST(PageOpenerTest, TemplatesAreInjectedBeforeTheirCreationHooks) {
    ShellScene scene;
    scene.Tick();
    scene.Opener().Open(Page::Settings);
    auto* marker = scene.NewestPage(Page::Settings)->GetComponent<PageMarker>();
    ASSERT_NE(marker, nullptr);
    // The marker sets this flag in Awake from whether its opener was already there, so it is true
    // only if Inject ran first.
    EXPECT_TRUE(marker->injectedBeforeAwake);
    EXPECT_EQ(marker->opener, &scene.Opener());
}

TEST(PageOpenerTest, GuardIsThreeQuartersOfTheSlideAndDropsRequestsUntilItEnds) {
    ShellScene scene;
    scene.Tick();
    // 0.75 * 0.4 s = 0.3 s, which is 18 frames; the tests below use 17 for still guarded and 19
    // for over.
    EXPECT_FLOAT_EQ(scene.Opener().OpeningTime(), 0.3f);

    scene.Opener().Open(Page::MainMenu);
    scene.Opener().Open(Page::Settings);  // same frame: dropped
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::MainMenu);

    scene.Tick(17);  // 0.283 s: still guarded
    // Return obeys the same guard as Open, and the dropped request leaves no page behind.
    scene.Opener().Return(Page::Settings);
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{"MainMenu"});

    scene.Tick(2);  // 0.317 s: the guard is over, the slide still has its last part to run
    Engine::GameObject* menu = scene.NewestPage(Page::MainMenu);
    EXPECT_GT(scene.LocalX(*menu), 0) << "the opening slide should still be running";
    scene.Opener().Open(Page::Settings);
    // Both pages live here because the menu has only begun to leave. The extra parentheses keep
    // the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(scene.LivePages(), (std::vector<std::string>{"MainMenu", "Settings"}));
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::Settings);
}

TEST(PageOpenerTest, GuardCountsScaledTime) {
    ShellScene scene;
    scene.Tick();
    scene.Opener().Open(Page::MainMenu);
    scene.world.GetClock().SetTimeScale(0);
    // Two seconds of frames at time scale 0 add nothing to the guard, so it still needs its whole
    // 0.3 s afterwards.
    scene.Tick(120);
    EXPECT_TRUE(scene.Opener().IsOpening());
    scene.world.GetClock().SetTimeScale(1);
    scene.Tick(19);
    EXPECT_FALSE(scene.Opener().IsOpening());
}

TEST(PageOpenerTest, OpeningThePageOnScreenMakesASecondInstanceAndSlidesTheFirstAway) {
    ShellScene scene;
    scene.Tick();
    scene.OpenAndSettle(Page::MainMenu);
    // The second request is not ignored for naming the same page. After 30 frames the first
    // instance has been destroyed, so one marker is left.
    scene.OpenAndSettle(Page::MainMenu);
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(scene.world.FindObjectsOfType<PageMarker>().size(), 1u);
}

TEST(PageOpenerTest, MissingTemplateFailsWithMissingKeyAndKeepsThePageButStillClearsTheGuard) {
    std::vector<PagePrefabMapping> pages{{MarkerPage(Page::MainMenu), Page::MainMenu}};
    ShellScene scene({.pages = pages});
    scene.Tick();
    scene.OpenAndSettle(Page::MainMenu);

    // The throw comes after the guard is set but before the shown page is touched: the checks
    // below find IsOpening true, yet MainMenu still last opened and, 19 frames later, still at x =
    // 0.
    EXPECT_THROW(scene.Opener().Open(Page::Settings), Engine::KeyNotFoundException);
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::MainMenu);
    EXPECT_TRUE(scene.Opener().IsOpening());
    scene.Tick(19);
    EXPECT_FALSE(scene.Opener().IsOpening());
    EXPECT_FLOAT_EQ(scene.LocalX(*scene.NewestPage(Page::MainMenu)), 0);
}

// The back tree: the page on screen (and the downloaded flag) decide the
// step back; a step back is a returning slide (the new page enters from the left).
struct BackCase {
    Page onScreen;
    // Changes the result only for AddonInstaller: with the file it leads back to AddonInfo,
    // without it to CancelInstall.
    bool downloaded;
    std::optional<Page> expected;  // none: no page change
};
void PrintTo(const BackCase& c, std::ostream* os) {
    *os << PageName(c.onScreen) << (c.downloaded ? " (downloaded)" : "") << " -> "
        << (c.expected ? PageName(*c.expected) : "stays");
}

class OpenLastPageTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(OpenLastPageTest, FollowsTheBackTree) {
    const BackCase& c = GetParam();
    ShellScene scene;
    scene.Tick();
    // Lets the guard end and the slide finish, so the step back is not dropped and one page is on
    // screen.
    scene.OpenAndSettle(c.onScreen);
    // Can be set after the scene is built, because the opener was given a callback that reads this
    // field when asked.
    scene.addonDownloaded = c.downloaded;

    scene.Opener().OpenLastPage();
    if (!c.expected) {
        // When there is nowhere to go back to, no guard may start, or the next real request would
        // be lost.
        EXPECT_FALSE(scene.Opener().IsOpening());
        EXPECT_EQ(scene.LivePages(), std::vector<std::string>{PageName(c.onScreen)});
        EXPECT_EQ(scene.Opener().LastOpenedPage(), c.onScreen);
        return;
    }
    EXPECT_EQ(scene.Opener().LastOpenedPage(), *c.expected);
    Engine::GameObject* shown = scene.NewestPage(*c.expected);
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(scene.LocalX(*shown), 0) << "a returned-to page enters from the left";
    scene.Tick(ShellScene::Frames(0.45));
    EXPECT_EQ(scene.LivePages(), std::vector<std::string>{PageName(*c.expected)});
}

INSTANTIATE_TEST_SUITE_P(
    BackTree, OpenLastPageTest,
    ::testing::Values(BackCase{Page::StartLoading, false, std::nullopt}, BackCase{Page::MainMenu, false, std::nullopt},
                      BackCase{Page::MainMenu, true, std::nullopt}, BackCase{Page::Instruction, false, Page::MainMenu},
                      BackCase{Page::Settings, false, Page::MainMenu}, BackCase{Page::Politics, false, Page::Settings},
                      BackCase{Page::Addons, false, Page::MainMenu}, BackCase{Page::AddonInfo, false, Page::Addons},
                      BackCase{Page::AddonSupportedVersions, false, Page::AddonInfo},
                      BackCase{Page::AddonInstaller, true, Page::AddonInfo},
                      BackCase{Page::AddonInstaller, false, Page::CancelInstall},
                      BackCase{Page::CancelInstall, false, Page::AddonInstaller},
                      BackCase{Page::CancelInstall, true, Page::AddonInstaller}),
    [](const auto& info) {
        // Test names must be unique, and MainMenu, AddonInstaller and CancelInstall each appear
        // twice; the suffix tells them apart.
        return PageName(info.param.onScreen) + (info.param.downloaded ? "Downloaded" : "");
    });

TEST(PageOpenerTest, BackTreeFollowsThePageLastReachedWhateverTheWay) {
    ShellScene scene;
    scene.Tick();
    scene.OpenAndSettle(Page::Settings);
    // Return must also update the last page. If only Open did, Settings would still count as
    // current and the step back below would end at MainMenu instead of Settings.
    scene.Opener().Return(Page::Politics);  // reached going back
    scene.Tick(ShellScene::Frames(0.5));
    scene.Opener().OpenLastPage();
    EXPECT_EQ(scene.Opener().LastOpenedPage(), Page::Settings);
}

}  // namespace
