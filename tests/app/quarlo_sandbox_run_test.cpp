#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/io/random.h"
#include "tests/support/app_run_test.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace TestSupport;

// The first seed whose first draw of the install button's gate falls above
// the chance: the confirm window with its rewarded advertisement.
std::string RewardedGateSeed() {
    for (uint64_t seed = 1;; ++seed) {
        Engine::RandomSource probe(seed);
        if (probe.Stream("ad chance").Range(0.0f, 100.0f) > 50.0f) return std::to_string(seed);
    }
}

// "network format" of every sandbox creative that is visible, in dump order.
std::vector<std::string> VisibleCreatives(const json& dump) {
    std::vector<std::string> creatives;
    for (const json& o : dump["objects"])
        for (const json& c : o["components"])
            if (c["type"] == "SandboxCreative" && o["visible"] == true)
                creatives.push_back(c["network"].get<std::string>() + " " + c["format"].get<std::string>());
    return creatives;
}

bool PageOpen(const json& dump, const std::string& page) {
    for (const json& o : dump["objects"])
        if (o["path"] == PAGES + page) return true;
    return false;
}

// The first network serves nothing (but its banner, as `admobBanner` says,
// after 3 s: later than the splash); the second network's sections as given.
std::string Sandbox(const std::string& admobBanner, const std::string& quarlo) {
    return R"({"admob": {"app_open": {"load": "no-fill"}, "interstitial": {"load": "no-fill"},
                         "rewarded": {"load": "no-fill"}, "native": {"load": "no-fill"},
                         "banner": {"latency": 3, "load": ")" +
           admobBanner + R"("}}, "quarlo": )" + quarlo + "}";
}

// The splash, its interstitial, the menu with its banner, then the add-on
// page's install button with the cool-down over, and the confirm window's
// agree button: the rewarded request.
const char* TO_REWARDED_GATE = R"(await TapToContinueText 15
dump splash.json
tap TapToContinueText
await InterstitialAd 5
screenshot quarlo_interstitial
dump interstitial.json
tap CloseAdButton
wait 1
screenshot quarlo_menu_banner
dump menu.json
tap OpenAddonsButton
wait 0.5
await Addon:Castle 5
tap Addon:Castle
wait 4.5
screenshot quarlo_addon_page_banner
dump addon.json
tap OpenAddonInstallerButton
wait 0.5
dump confirm.json
tap ConfirmWindow/AgreeButton
)";

// A rewarded creative is on screen until it is closed; then the installer.
const char* REWARDED_SHOWN = R"(await RewardedAd 3
screenshot quarlo_rewarded
dump rewarded.json
wait 4
dump rewarded_later.json
tap CloseAdButton
wait 1
dump after.json
)";

// Nothing can be shown.
const char* NOTHING_SHOWN = R"(frames 1
dump rewarded.json
wait 1
dump after.json
)";

struct GateCase {
    const char* name;
    std::string admobBanner;
    std::string quarlo;
    bool creative;
    std::vector<std::string> addonPageBanners;  // the banners on the add-on page
    const char* line;                      // a log line of the case, or ""
};

// With the first network set to no fill: the second network's interstitial,
// banner and rewarded creative; the rewarded gate lets the user through to
// the installer when the show completes, when it is skipped (both Watched),
// when it fails to show and when nothing is loaded (both NotReady).
TEST(QuarloSandboxRunTest, TheSecondNetworkServesWhenTheFirstHasNoFill) {
    const GateCase cases[] = {
        {"completed, both banners", "fill", R"({})", true, {"quarlo banner", "admob banner"}, ""},
        {"skipped", "no-fill", R"({"rewarded": {"completion": "skipped"}})", true, {"quarlo banner"}, ""},
        {"fails to show", "no-fill", R"({"rewarded": {"show": "fail", "show_error": "video-player"}})", false,
         {"quarlo banner"}, "QuarloAds reward ad failed to show video-player Show failed"},
        {"not ready", "no-fill", R"({"rewarded": {"load": "no-fill"}})", false, {"quarlo banner"},
         "QuarloAds reward ad failed to load: No fill"},
    };
    const std::string seed = RewardedGateSeed();
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempDir dir;
        std::string sandbox = (dir.Path() / "sandbox.json").string();
        TestSupport::WriteFile(sandbox, Sandbox(c.admobBanner, c.quarlo));
        AppRun run = RunApp({.script = std::string(TO_REWARDED_GATE) + (c.creative ? REWARDED_SHOWN : NOTHING_SHOWN),
                             .arguments = {"--ads-sandbox", sandbox, "--seed", seed, "--game-handler", "none"},
                             .passSeed = false});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_TRUE(run.HasScreenshot("quarlo_interstitial"));

        // The splash hides the banner; leaving it shows the second network's interstitial.
        EXPECT_TRUE(VisibleCreatives(Dump(run, "splash.json")).empty());
        json inter = Dump(run, "interstitial.json");
        std::vector<std::string> shown = VisibleCreatives(inter);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "quarlo interstitial"), shown.end());
        EXPECT_EQ(inter["timeScale"], 0.0);
        EXPECT_EQ(VisibleCreatives(Dump(run, "menu.json")), std::vector<std::string>{"quarlo banner"});
        // A banner that loads after the splash is shown at its load, beside the first one.
        EXPECT_EQ(VisibleCreatives(Dump(run, "addon.json")), c.addonPageBanners);

        json confirm = Dump(run, "confirm.json");
        ASSERT_TRUE(Find(confirm, "ConfirmWindow/AgreeButton"));
        json rewarded = Dump(run, "rewarded.json");
        json after = Dump(run, "after.json");
        if (c.creative) {
            EXPECT_TRUE(run.HasScreenshot("quarlo_rewarded"));
            shown = VisibleCreatives(rewarded);
            EXPECT_NE(std::find(shown.begin(), shown.end(), "quarlo rewarded"), shown.end());
            // Still up after the first network's reward time: the second one has no reward timer.
            json later = Dump(run, "rewarded_later.json");
            EXPECT_TRUE(Find(later, "RewardedAd"));
            EXPECT_FALSE(PageOpen(later, "AddonInstaller"));
            EXPECT_EQ(later["timeScale"], 0.0);
        } else {
            EXPECT_FALSE(Find(rewarded, "RewardedAd"));
        }
        EXPECT_TRUE(PageOpen(after, "AddonInstaller"));
        EXPECT_FALSE(Find(after, "RewardedAd"));
        EXPECT_EQ(after["timeScale"], 1.0);
        if (*c.line) { EXPECT_GE(run.CountLog(c.line), 1) << c.line; }
        for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.kind << ": " << line.message;
    }
}

// The second network's initialisation fails: one info line, and with the
// first network at no fill nothing is ever shown.
TEST(QuarloSandboxRunTest, AFailedInitialisationLeavesTheSecondNetworkSilent) {
    TestSupport::TempDir dir;
    std::string sandbox = (dir.Path() / "sandbox.json").string();
    TestSupport::WriteFile(sandbox,
                           Sandbox("no-fill", R"({"initialize": {"fails": true, "error": "invalid-argument",
                                                                  "message": "Unknown game"}})"));
    AppRun run = RunApp({.script = "await TapToContinueText 15\ntap TapToContinueText\nwait 3\ndump menu.json\n",
                         .arguments = {"--ads-sandbox", sandbox}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.CountLog("Quarlo Ads Initialization Failed: invalid-argument - Unknown game"), 1);
    json menu = Dump(run, "menu.json");
    EXPECT_TRUE(VisibleCreatives(menu).empty());
    EXPECT_TRUE(PageOpen(menu, "MainMenu"));
}

}  // namespace
