/*
 * Checks how the QuarloAds controller starts the client and how its parameters are read from JSON.
 * The controller does nothing until StartLoadingAds, which initialises the client; only a
 * successful initialisation leads to the banner, interstitial and rewarded loads. The controller
 * tests compare the client's ordered request list, so an extra, missing or reordered call fails
 * them. The parameter tests count log messages along with the values read, because unreadable
 * input falls back to an empty game id instead of stopping the program.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/general_ad_settings.h"
#include "ads/second_network/banner_ad.h"
#include "ads/second_network/inter_ad.h"
#include "ads/second_network/quarlo_ads_controller.h"
#include "ads/second_network/reward_ad.h"
#include "engine/io/app_paths.h"
#include "tests/platform/quarlo_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Platform::QuarloSandboxConfig;
using QuarloTestSupport::QuarloFixture;
using Scripts::AD::AdsResult;
using Scripts::AD::QuarloAds::QuarloAdsController;
using Scripts::AD::Settings::QuarloAdsParameters;

// Flattens each recorded request into one string, in the order it was made. A request with a
// placement becomes "load Rewarded_Android", and one without stays "initialize" with no trailing
// space, so a whole sequence can be compared at once.
std::vector<std::string> Calls(const Platform::QuarloAdsClient& client) {
    std::vector<std::string> calls;
    for (const auto& request : client.Requests())
        calls.push_back(request.call + (request.placementId.empty() ? "" : " " + request.placementId));
    return calls;
}

TEST(QuarloAdsControllerTest, StartsTheClientAndLoadsBannerInterstitialAndRewardedOnceReady) {
    QuarloFixture f;
    auto controller = std::make_shared<QuarloAdsController>(QuarloAdsParameters("5829413"), true, f.client);
    f.RunSeconds(2);
    EXPECT_TRUE(f.client.Requests().empty()) << "nothing before StartLoadingAds";

    controller->StartLoadingAds();
    EXPECT_EQ(f.client.GameId(), "5829413");
    EXPECT_TRUE(f.client.IsTestMode());
    // Half a second is enough for initialisation to finish and the loads to be requested; the next
    // second lets those loads complete.
    f.RunSeconds(0.5);
    EXPECT_EQ(Calls(f.client), (std::vector<std::string>{"initialize", "load_banner Banner_Android",
                                                         "load Interstitial_Android", "load Rewarded_Android"}));
    f.RunSeconds(1.0);
    EXPECT_TRUE(controller->InterAd->IsLoaded());
    EXPECT_TRUE(controller->RewardAd->IsLoaded());
    EXPECT_TRUE(controller->BannerAd->IsBannerLoaded());
}

struct InitFailure {
    const char* name;
    std::string gameId;
    std::string line;
};

TEST(QuarloAdsControllerTest, AFailedInitialisationIsLoggedOnceAndNothingEverLoads) {
    const InitFailure cases[] = {
        {"staged", "5829413", "Quarlo Ads Initialization Failed: internal - Initialization failed"},
        {"no game id", "", "Quarlo Ads Initialization Failed: invalid-argument - Game id is empty"},
    };
    for (const InitFailure& c : cases) {
        QuarloSandboxConfig config;
        // Only the first case stages a failure. The empty game id has to be refused with the
        // sandbox set to succeed, which proves that the id itself is the cause.
        config.initialize.fails = c.gameId == "5829413";
        QuarloFixture f(config);
        auto controller = std::make_shared<QuarloAdsController>(QuarloAdsParameters(c.gameId), false, f.client);
        controller->StartLoadingAds();
        f.RunSeconds(30);
        EXPECT_EQ(f.log.Count(c.line), 1) << c.name;
        EXPECT_EQ(f.log.Count(Engine::LogLevel::Info), 1) << c.name;
        EXPECT_EQ(Calls(f.client), std::vector<std::string>{"initialize"}) << c.name << ": not tried again";
        // After a failed start both formats still answer their callers at once with NotReady, and
        // the request count stays at 1, so showing does not trigger a load either.
        std::vector<AdsResult> results;
        controller->InterAd->ShowAd([&](AdsResult r) { results.push_back(r); });
        controller->RewardAd->ShowAd([&](AdsResult r) { results.push_back(r); });
        EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::NotReady, AdsResult::NotReady})) << c.name;
        EXPECT_EQ(Calls(f.client).size(), 1u) << c.name;
    }
}

struct ParametersCase {
    const char* name;
    const char* text;
    std::string gameId;
    int warnings;
};

TEST(QuarloAdsParametersTest, ReadsTheGameIdAndWarnsAboutWhatItCannotRead) {
    const ParametersCase cases[] = {
        {"game id", R"({"GameId": "42"})", "42", 0},
        {"null keeps the default", R"({"GameId": null})", "", 0},
        {"not a text", R"({"GameId": 42})", "", 1},
        {"not an object", R"(["GameId"])", "", 1},
        {"not JSON", R"({"GameId": )", "", 1},
    };
    for (const ParametersCase& c : cases) {
        Engine::LogCapture log;
        QuarloAdsParameters parameters = QuarloAdsParameters::Parse(c.text, "quarlo.json");
        EXPECT_EQ(parameters.GameId(), c.gameId) << c.name;
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), c.warnings) << c.name;
        // The warning has to carry the source name given to Parse, so that a reader of the log can
        // tell which file is at fault.
        if (c.warnings) { EXPECT_EQ(log.Count("quarlo.json"), 1) << c.name; }
    }
    Engine::LogCapture log;
    TestSupport::TempDir dir;
    EXPECT_EQ(QuarloAdsParameters::Load((dir.Path() / "missing.json").string()).GameId(), "");
    EXPECT_EQ(log.Count("Quarlo Ads parameters not found at"), 1);
}

TEST(QuarloAdsParametersTest, TheShippedSettingsReferToAGameId) {
    std::string assets = std::string(ADDON_SOURCE_DIR) + "/assets";
    Engine::LogCapture log;
    // Follows the same two steps as real settings: the general settings name the Quarlo file, and
    // that relative name is joined to the assets folder.
    auto settings = Scripts::AD::Settings::GeneralAdSettings::LoadFromAssets(assets);
    ASSERT_FALSE(settings.QuarloAdsSettings().empty());
    auto parameters = QuarloAdsParameters::Load(Engine::CombinePath(assets, settings.QuarloAdsSettings()));
    EXPECT_FALSE(parameters.GameId().empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0);
}

}  // namespace
