#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/app_runner.h"
#include "tests/support/dump_query.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;
using TestSupport::AppRun;
using TestSupport::Dump;
using TestSupport::Find;
using TestSupport::PagesIn;
using TestSupport::RunApp;

const std::string TESTS = std::string(ADDON_SOURCE_DIR) + "/tests/app/";
// App-open and native ads fill; interstitials, rewarded ads and banners do not.
const std::string OVERLAY_SANDBOX = TESTS + "overlay_input_sandbox.json";

bool HasPage(const json& dump, const std::string& page) {
    auto pages = PagesIn(dump);
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// Whether an object's rect (pixels from the top-left corner) holds the point.
bool Holds(const json& object, double x, double y) {
    const json& r = object["rect"];
    return x >= r[0].get<double>() && x <= r[0].get<double>() + r[2].get<double>() && y >= r[1].get<double>() &&
           y <= r[1].get<double>() + r[3].get<double>();
}

// The visible native elements of that name whose rect holds the point.
int NativeElementsAt(const json& dump, const std::string& name, double x, double y) {
    int n = 0;
    for (const json& o : dump["objects"]) {
        std::string path = o["path"];
        if (o["name"] == name && path.find("/NativeAd/") != std::string::npos && o["visible"] == true && Holds(o, x, y))
            ++n;
    }
    return n;
}

std::string LogOf(const AppRun& run) { return run.ReadOutput("log.jsonl"); }

// Closing a creative, or agreeing to the consent form, over the loaded
// splash leaves the splash where it is; the next real tap leaves it.
TEST(AdOverlayInputRunTest, ClosingAnOverlayOverTheLoadedSplashKeepsTheSplash) {
    struct Case {
        const char* name;
        std::string sandbox;
        std::string script;
        std::string afterTap;  // what must come up after the next tap on the splash
    };
    const Case cases[] = {
        {"app-open creative", OVERLAY_SANDBOX, R"(await TapToContinueText 15
background
frames 2
foreground
await AppOpenAd 5
tap CloseAdButton
frames 30
dump after_overlay.json
)",
         "OpenAddonsButton"},
        {"consent form", TESTS + "overlay_consent_sandbox.json", R"(await ConsentForm 5
wait 3
key back
frames 5
dump under_overlay.json
tap ConsentAgreeButton
frames 30
dump after_overlay.json
wait 2
)",
         "InterstitialAd"},
    };
    for (const Case& c : cases) {
        AppRun run = RunApp({.script = c.script + "tap TapToContinueText\nawait " + c.afterTap + " 5\ndump left.json\n",
                             .arguments = {"--ads-sandbox", c.sandbox}});
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.stderrText;
        if (c.afterTap == "InterstitialAd") {
            json under = Dump(run, "under_overlay.json");
            const json* tapText = Find(under, "TapToContinueText");
            ASSERT_TRUE(tapText) << c.name;
            EXPECT_EQ((*tapText)["visible"], true) << "the bar filled beneath the form";
            EXPECT_TRUE(Find(under, "ConsentForm")) << "the back key does nothing on the form";
            EXPECT_EQ(PagesIn(under), std::vector<std::string>{"StartLoading"});
        }
        json after = Dump(run, "after_overlay.json");
        EXPECT_TRUE(HasPage(after, "StartLoading")) << c.name;
        EXPECT_FALSE(HasPage(after, "MainMenu")) << c.name;
        // The interstitial of leaving the splash is asked for once advertising runs.
        EXPECT_TRUE(HasPage(Dump(run, "left.json"), "MainMenu")) << c.name;
    }
}

// The back key on an app-open creative over Settings closes the creative
// like its close button and changes no page; the next back key does.
TEST(AdOverlayInputRunTest, TheBackKeyClosesTheCreativeAndNothingBeneath) {
    AppRun run = RunApp({.script = R"(await TapToContinueText 15
tap TapToContinueText
wait 1
tap OpenSettingsButton
wait 1
background
frames 2
foreground
await AppOpenAd 5
dump covered.json
key back
frames 30
dump closed.json
key back
wait 1
dump back.json
)",
                         .arguments = {"--ads-sandbox", OVERLAY_SANDBOX}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(Find(Dump(run, "covered.json"), "AppOpenAd"));
    json closed = Dump(run, "closed.json");
    EXPECT_FALSE(Find(closed, "AppOpenAd"));
    EXPECT_EQ(PagesIn(closed), std::vector<std::string>{"Settings"});
    EXPECT_EQ(PagesIn(Dump(run, "back.json")), std::vector<std::string>{"MainMenu"});
}

// A back key that shows an interstitial still starts its page change in the
// same frame: the filter works where the frame reads its input, so the
// handler that shows the creative carries on.
TEST(AdOverlayInputRunTest, ABackKeyThatShowsAnInterstitialStillChangesThePage) {
    TestSupport::TempDir dir;
    std::string sandbox = (dir.Path() / "sandbox.json").string();
    std::ofstream(sandbox) << R"({"admob": {"initialize": {"latency": 0.1}, "app_open": {"load": "no-fill"},
        "interstitial": {"latency": 0.2}, "rewarded": {"load": "no-fill"}, "banner": {"load": "no-fill"},
        "native": {"load": "no-fill"}},
        "quarlo": {"interstitial": {"load": "no-fill"}, "rewarded": {"load": "no-fill"}, "banner": {"load": "no-fill"}}})";
    AppRun run = RunApp({.script = R"(await TapToContinueText 15
tap TapToContinueText
await InterstitialAd 5
tap CloseAdButton
wait 1
tap OpenSettingsButton
wait 6
key back
frames 3
dump back_under_ad.json
tap CloseAdButton
wait 1
dump closed.json
)",
                         .arguments = {"--ads-sandbox", sandbox}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    json under = Dump(run, "back_under_ad.json");
    EXPECT_TRUE(Find(under, "InterstitialAd"));
    EXPECT_TRUE(HasPage(under, "MainMenu")) << "the page change started beneath the creative";
    EXPECT_EQ(PagesIn(Dump(run, "closed.json")), std::vector<std::string>{"MainMenu"});
}

// Native ads take a tap only where a person sees them: not through a
// creative, a header, a return button or a banner, and not where the list
// clips them.
TEST(AdOverlayInputRunTest, NativeAdsAreClickedOnlyWhereTheyAreSeen) {
    AppRun run = RunApp({.script = R"(await TapToContinueText 15
tap TapToContinueText
wait 1
tap OpenAddonsButton
wait 1
dump list.json
tap 300 2380
tap 800 2380
tap NativeAd/HeadlineText
background
frames 2
foreground
await AppOpenAd 5
tap NativeAd/HeadlineText
tap CloseAdButton
wait 0.5
drag 540 1400 540 1067 0.3
wait 1.5
dump scrolled.json
tap 300 150
tap 600 80
tap 110 140
wait 1
dump returned.json
)",
                         .arguments = {"--ads-sandbox", OVERLAY_SANDBOX}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The staged geometry: each tap lies on a live element of an ad.
    json list = Dump(run, "list.json");
    const json* view = Find(list, "AddonsScrollView");
    ASSERT_TRUE(view);
    double viewBottom = (*view)["rect"][1].get<double>() + (*view)["rect"][3].get<double>();
    EXPECT_LT(viewBottom, 2380) << "the taps at 2380 lie below the list's viewport";
    EXPECT_EQ(NativeElementsAt(list, "Image", 300, 2380), 1);
    EXPECT_EQ(NativeElementsAt(list, "CallToActionText", 800, 2380), 1);
    json scrolled = Dump(run, "scrolled.json");
    EXPECT_EQ(NativeElementsAt(scrolled, "Image", 300, 150), 1);
    EXPECT_EQ(NativeElementsAt(scrolled, "BodyText", 600, 80), 1);
    EXPECT_EQ(NativeElementsAt(scrolled, "Image", 110, 140), 1);
    const json* header = Find(scrolled, "Addons/SafeZone/Header");
    const json* back = Find(scrolled, "Addons/SafeZone/Header/ReturnButton");
    ASSERT_TRUE(header && back);
    EXPECT_TRUE(Holds(*header, 300, 150) && Holds(*header, 600, 80));
    EXPECT_TRUE(Holds(*back, 110, 140));

    // One click: the uncovered headline's.
    EXPECT_EQ(run.CountLog("Sandbox native ad click: "), 1) << LogOf(run);
    EXPECT_EQ(run.CountLog("Sandbox native ad click: headline"), 1);
    EXPECT_EQ(PagesIn(Dump(run, "returned.json")), std::vector<std::string>{"MainMenu"})
        << "the return button took its tap";
}

TEST(AdOverlayInputRunTest, ABannerOverAClippedNativeAdTakesTheTap) {
    AppRun run = RunApp({.script = R"(await TapToContinueText 15
tap TapToContinueText
wait 1
tap OpenAddonsButton
await BannerAd 5
wait 1
dump list.json
tap 800 2380
tap NativeAd/HeadlineText
)",
                         .arguments = {"--ads-sandbox", TESTS + "overlay_banner_sandbox.json"}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    json list = Dump(run, "list.json");
    const json* banner = Find(list, "BannerAd");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(Holds(*banner, 800, 2380));
    EXPECT_EQ(NativeElementsAt(list, "CallToActionText", 800, 2380), 1);
    EXPECT_EQ(run.CountLog("Sandbox native ad click: "), 1) << LogOf(run);
    EXPECT_EQ(run.CountLog("Sandbox native ad click: headline"), 1);
}

// A list opened while the native load waits for its retry is filled about
// one load latency after it opens, not when the retry's wait would end.
TEST(AdOverlayInputRunTest, ABlockRegisteredDuringARetryWaitIsFilledSoon) {
    AppRun run = RunApp({.script = R"(await TapToContinueText 15
tap TapToContinueText
wait 3
tap OpenAddonsButton
frames 1
dump opened.json
wait 1.1
dump filled.json
)",
                         .arguments = {"--ads-sandbox", TESTS + "overlay_native_retry_sandbox.json"}});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    auto filledBlocks = [](const json& dump) {
        int n = 0;
        for (const json& o : dump["objects"])
            if (o["name"] == "NativeAd" && o["visible"] == true &&
                o["path"].get<std::string>().find("/Addons/") != std::string::npos)
                ++n;
        return n;
    };
    // The second failure's retry (4 s) is still pending when the list opens.
    EXPECT_EQ(run.CountLog("Admob native ad LoadAdError message is "), 2) << LogOf(run);
    EXPECT_EQ(filledBlocks(Dump(run, "opened.json")), 0);
    EXPECT_GE(filledBlocks(Dump(run, "filled.json")), 1);
}

}  // namespace
