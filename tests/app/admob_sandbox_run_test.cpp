#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/app_run_test.h"

namespace {

using namespace TestSupport;

const std::string ADMOB_SANDBOX = AppTestFile("admob_sandbox.json");

// The consent form first; the splash with its banner hidden; the
// interstitial on leaving it, with game time standing still until it closes;
// the banner on the menu after two failed loads; an app-open advertisement on
// return to the foreground, but not within the cool-down.
const char* SCRIPT = R"(await ConsentForm 5
screenshot admob_consent_form
dump consent.json
wait 2
dump consent_waiting.json
tap ConsentAgreeButton
wait 2
await TapToContinueText 15
dump splash.json
tap TapToContinueText
await InterstitialAd 5
screenshot admob_interstitial
dump interstitial.json
wait 3
dump interstitial_later.json
tap CloseAdButton
wait 0.5
dump menu.json
background
frames 2
foreground
frames 3
dump cool_down.json
wait 9
screenshot admob_banner
dump banner.json
background
frames 2
foreground
await AppOpenAd 3
screenshot admob_app_open
dump app_open.json
tap CloseAdButton
wait 0.5
dump closed.json
)";

TEST(AdmobSandboxRunTest, ConsentBannerInterstitialRetriesAndAppOpen) {
    AppRun run = RunApp({.script = SCRIPT, .arguments = {"--ads-sandbox", ADMOB_SANDBOX}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    for (const char* shot : {"admob_consent_form", "admob_interstitial", "admob_banner", "admob_app_open"})
        EXPECT_TRUE(run.HasScreenshot(shot)) << shot;

    // The consent form is shown and nothing is asked of the network meanwhile.
    json consent = Dump(run, "consent.json");
    ASSERT_TRUE(Visible(consent, "ConsentAgreeButton"));
    // The form is no advertisement: its own marker, no creative.
    EXPECT_FALSE(ComponentOf(consent, "ConsentForm", "SandboxCreative"));
    EXPECT_TRUE(TestSupport::ComponentOf(consent, "ConsentForm", "SandboxConsentForm"));
    json waiting = Dump(run, "consent_waiting.json");
    EXPECT_TRUE(Visible(waiting, "ConsentForm"));
    EXPECT_FALSE(Find(waiting, "BannerAd"));

    // The splash hides the banner.
    json splash = Dump(run, "splash.json");
    EXPECT_FALSE(Find(splash, "ConsentForm"));
    EXPECT_FALSE(Visible(splash, "BannerAd"));

    // Leaving the splash: the interstitial, time standing still under it.
    json inter = Dump(run, "interstitial.json");
    const json* creative = ComponentOf(inter, "InterstitialAd", "SandboxCreative");
    ASSERT_TRUE(creative);
    EXPECT_EQ((*creative)["network"], "admob");
    EXPECT_EQ((*creative)["format"], "interstitial");
    EXPECT_TRUE(Visible(inter, "CloseAdButton"));
    EXPECT_EQ(inter["timeScale"], 0.0);
    json later = Dump(run, "interstitial_later.json");
    EXPECT_EQ(later["timeScale"], 0.0);
    EXPECT_EQ(later["gameTime"], inter["gameTime"]);
    EXPECT_GT(later["time"].get<double>(), inter["time"].get<double>() + 2.9);

    json menu = Dump(run, "menu.json");
    EXPECT_FALSE(Find(menu, "InterstitialAd"));
    EXPECT_EQ(menu["timeScale"], 1.0);
    EXPECT_GT(menu["gameTime"].get<double>(), later["gameTime"].get<double>());

    // The banner's first two loads fail: retried after 2 and 4 seconds (plus
    // the 1 s latency of each request), then it loads and shows on the menu.
    std::vector<double> failures;
    for (const auto& line : run.log)
        if (line.message == "Admob banner ad LoadAdError message is Banner request timed out")
            failures.push_back(line.time);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NEAR(failures[1] - failures[0], 1 + 2, 0.1);
    json banner = Dump(run, "banner.json");
    ASSERT_TRUE(Visible(banner, "BannerAd"));
    EXPECT_EQ((*ComponentOf(banner, "BannerAd", "SandboxCreative"))["format"], "banner");
    const json& rect = (*Find(banner, "BannerAd"))["rect"];
    EXPECT_DOUBLE_EQ(rect[1].get<double>() + rect[3].get<double>(), 2400.0) << "at the bottom of the screen";

    // Within the cool-down after the watched interstitial: no app-open ad; after it: one.
    EXPECT_FALSE(Find(Dump(run, "cool_down.json"), "AppOpenAd"));
    json appOpen = Dump(run, "app_open.json");
    ASSERT_TRUE(ComponentOf(appOpen, "AppOpenAd", "SandboxCreative"));
    EXPECT_EQ((*ComponentOf(appOpen, "AppOpenAd", "SandboxCreative"))["format"], "app_open");
    EXPECT_EQ(appOpen["timeScale"], 0.0);
    json closed = Dump(run, "closed.json");
    EXPECT_FALSE(Find(closed, "AppOpenAd"));
    EXPECT_EQ(closed["timeScale"], 1.0);

    for (const auto& line : run.log) EXPECT_NE(line.level, "exception") << line.kind << ": " << line.message;
}

TEST(AdmobSandboxRunTest, TheSameSeedGivesTheSameLog) {
    TestSupport::AppRunOptions options{.script = "await ConsentForm 5\ntap ConsentAgreeButton\n"
                                                 "await TapToContinueText 15\ntap TapToContinueText\n"
                                                 "await InterstitialAd 5\ntap CloseAdButton\nwait 8\n",
                                       .arguments = {"--ads-sandbox", ADMOB_SANDBOX}};
    AppRun first = RunApp(options), second = RunApp(options);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_GE(first.CountLog("Admob banner ad LoadAdError"), 2);
    EXPECT_EQ(first.LogSignature(), second.LogSignature());
}

}  // namespace
