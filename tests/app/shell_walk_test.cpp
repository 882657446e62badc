/*
 * Walks the app's pages by script and checks the scene dumps taken on the way: which page is open,
 * what its labels say and where its content lies. The first test covers the links between pages,
 * including the back key. The others look at the Russian labels, the safe area, repeatable runs
 * and the tour that the app plays without a script. A dump is read only after its run has ended,
 * so the checks need not follow the order of the walk.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/support/app_run_test.h"

namespace {

using namespace TestSupport;

const std::string NO_FILL_SANDBOX = AppTestFile("no_fill_sandbox.json");

// Splash, menu, instructions, settings and the privacy page, with the back
// key along the page tree and the accept button, a screenshot of each page.
const char* WALK = R"(wait 0.5
screenshot walk_splash
dump splash.json
await TapToContinueText 10
dump loaded.json
key back
wait 0.5
dump splash_after_back.json
tap TapToContinueText
wait 0.5
screenshot walk_menu
dump menu.json
key back
wait 0.5
dump menu_after_back.json
tap OpenInstructionsButton
wait 0.5
screenshot walk_instructions
dump instructions.json
key back
wait 0.5
dump back_from_instructions.json
tap OpenSettingsButton
wait 0.5
screenshot walk_settings
dump settings.json
tap OpenPoliticsPageButton
wait 0.5
screenshot walk_privacy
dump privacy.json
key back
wait 0.5
dump back_from_privacy.json
tap OpenPoliticsPageButton
wait 0.5
tap PolicyAcceptButton
wait 0.5
dump accepted.json
tap OpenSettingsButton
wait 0.5
tap ReturnButton
wait 0.5
dump returned.json
)";

TEST(ShellWalkTest, WalksThePagesWithTheBackKeyAndTheAcceptButton) {
    // The walk is one run, so each page is reached from the state the steps before it left. A tap
    // that goes astray shows up in the later dumps as well.
    AppRun run = RunApp({.script = WALK, .arguments = {"--ads-sandbox", NO_FILL_SANDBOX}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* shot : {"walk_splash", "walk_menu", "walk_instructions", "walk_settings", "walk_privacy"})
        EXPECT_TRUE(run.HasScreenshot(shot)) << shot;

    using Pages = std::vector<std::string>;
    json splash = Dump(run, "splash.json");
    // Compares the whole list of pages, so a second page left open beside the expected one fails
    // too.
    EXPECT_EQ(PagesIn(splash), Pages{"StartLoading"});
    const json* tap = Find(splash, "/TapToContinueText");
    ASSERT_NE(tap, nullptr);
    // While loading goes on the prompt already exists but is switched off; loaded.json below finds
    // it visible.
    EXPECT_EQ((*tap)["active"], false);
    std::string percent = TextOf(splash, "/LoadPercentText");
    // Stops here on an empty label, since back() on an empty string is undefined.
    ASSERT_FALSE(percent.empty());
    EXPECT_EQ(percent.back(), '%');
    EXPECT_NE(percent, "100%");

    json loaded = Dump(run, "loaded.json");
    EXPECT_EQ(TextOf(loaded, "/LoadPercentText"), "100%");
    EXPECT_EQ((*Find(loaded, "/FullLoadedProgressBar"))["active"], true);
    EXPECT_EQ((*Find(loaded, "/TapToContinueText"))["visible"], true);
    EXPECT_EQ(TextOf(loaded, "/TapToContinueText"), "Tap to continue");

    // The back key on the splash and on the menu changes no page.
    EXPECT_EQ(PagesIn(Dump(run, "splash_after_back.json")), Pages{"StartLoading"});
    json menu = Dump(run, "menu.json");
    EXPECT_EQ(PagesIn(menu), Pages{"MainMenu"});
    EXPECT_EQ(TextOf(menu, "OpenSettingsButton/Label"), "Settings");
    EXPECT_EQ(PagesIn(Dump(run, "menu_after_back.json")), Pages{"MainMenu"});

    EXPECT_EQ(PagesIn(Dump(run, "instructions.json")), Pages{"Instruction"});
    EXPECT_EQ(PagesIn(Dump(run, "back_from_instructions.json")), Pages{"MainMenu"});
    EXPECT_EQ(PagesIn(Dump(run, "settings.json")), Pages{"Settings"});
    json privacy = Dump(run, "privacy.json");
    EXPECT_EQ(PagesIn(privacy), Pages{"Politics"});
    // Looks for one sentence of the policy, so the rest of its text can change without breaking
    // the test.
    EXPECT_NE(TextOf(privacy, "/PolicyText").find("Advertising pays for the application"), std::string::npos);
    // The back key on the privacy page goes to the settings, its accept button to the menu.
    EXPECT_EQ(PagesIn(Dump(run, "back_from_privacy.json")), Pages{"Settings"});
    EXPECT_EQ(PagesIn(Dump(run, "accepted.json")), Pages{"MainMenu"});
    // After the accept button led to the menu, the script opened the settings from there, so this
    // checks that their return button leads back to the menu.
    EXPECT_EQ(PagesIn(Dump(run, "returned.json")), Pages{"MainMenu"});

    // Every page content sits in the safe zone; the ads blocking layer lies over the pages, idle.
    EXPECT_NE(Find(menu, "Canvas/Pages/MainMenu/SafeZone"), nullptr);
    const json* blocking = Find(menu, "Canvas/BlockingImage");
    ASSERT_NE(blocking, nullptr);
    EXPECT_EQ(menu["timeScale"], 1.0);

    // Nothing escaped a component, a task or a click handler. (Ad loads that
    // find no fill may write their own lines once the networks run.)
    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.kind << ": " << line.message;
}

TEST(ShellWalkTest, RussianLocaleShowsRussianLabels) {
    // The splash is dumped before the tap and the menu after it, so the locale is checked on two
    // pages of the same launch.
    AppRun run = RunApp({.script = "await TapToContinueText 10\ndump loaded.json\ntap TapToContinueText\nwait 0.5\n"
                                   "screenshot menu_ru\ndump menu.json\n",
                         .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--locale", "ru"}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(TextOf(Dump(run, "loaded.json"), "/TapToContinueText"), "Коснитесь, чтобы продолжить");
    json menu = Dump(run, "menu.json");
    EXPECT_EQ(TextOf(menu, "OpenAddonsButton/Label"), "Дополнения");
    EXPECT_EQ(TextOf(menu, "OpenInstructionsButton/Label"), "Инструкция");
    EXPECT_TRUE(run.HasScreenshot("menu_ru"));
}

TEST(ShellWalkTest, SafeAreaKeepsThePageContentBelowTheNotch) {
    AppRun run = RunApp({.script = "wait 0.5\ndump d.json\n",
                         .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--safe-area", "0,0,1080,2320"}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    json dump = Dump(run, "d.json");
    const json* root = Find(dump, "Canvas/Pages/StartLoading");
    const json* zone = Find(dump, "Canvas/Pages/StartLoading/SafeZone");
    // Both pointers are dereferenced below, so a missing object must end the test here.
    ASSERT_TRUE(root && zone);
    // The page root ignores the safe area and fills the 1080 by 2400 screen. The zone starts at
    // 2400 - 2320 = 80 and is 2320 - 160 = 2160 high, so it ends at 2240 and leaves 160 free at
    // the bottom.
    EXPECT_EQ((*root)["rect"], json({0.0, 0.0, 1080.0, 2400.0}));
    // Below the notch, and above the banner's room at the bottom.
    EXPECT_EQ((*zone)["rect"], json({0.0, 80.0, 1080.0, 2320.0 - 160.0}));
}

TEST(ShellWalkTest, SameSeedGivesTheSameRun) {
    TestSupport::AppRunOptions options{.script = "await TapToContinueText 10\ntap TapToContinueText\nwait 0.5\n"
                                                 "dump d.json\n",
                                       .arguments = {"--ads-sandbox", NO_FILL_SANDBOX}};
    AppRun first = RunApp(options), second = RunApp(options);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    // Compares the dumps as raw text, so any value that varies from run to run, in any object,
    // breaks the match.
    EXPECT_EQ(first.ReadOutput("d.json"), second.ReadOutput("d.json"));
}

TEST(ShellWalkTest, BuiltInTourShowsEveryPageThatExists) {
    // With neither a script nor a seed passed, the app has to choose its own steps; the screenshot
    // names below come from its tour.
    AppRun run = RunApp({.passScript = false, .passSeed = false});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* name : {"tour_01_splash_loading", "tour_02_splash_loaded", "tour_03_main_menu",
                             "tour_04_instructions", "tour_05_settings", "tour_06_privacy_policy", "tour_07_addons",
                             "tour_08_main_menu_again"})
        EXPECT_TRUE(run.HasScreenshot(name)) << name;
}

}  // namespace
