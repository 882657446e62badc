/*
 * Drives the advertising facade from start-up to display with the AdMob network registered in a
 * small scene. Build() must come first in each test: it registers the network, creates the
 * controllers and fills the pointers the other helpers use. Tests then advance frames through
 * consent, initialisation and loading, act through the facade, and look at the screen, the
 * recorded requests and the game clock. Changes of application state arrive on the client's
 * thread, so their effect is seen a frame after the report.
 */
#include <gtest/gtest.h>

#include <thread>

#include "ads/admob/admob_network.h"
#include "ads/admob/app_open_ad_controller.h"
#include "ads/admob/banner_ad.h"
#include "ads/admob/inter_ad.h"
#include "ads/admob/reward_ad.h"
#include "ads/admob/consent_form_requester.h"
#include "ads/ads_blocking_layer.h"
#include "ads/ads_controller.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/mobile_ads_banner_view.h"
#include "tests/ads/admob/admob_fixture.h"

namespace {

using namespace AdmobTestSupport;
using Platform::SandboxLoad;
using Scripts::AD::AdsController;
using Scripts::AD::Admob::AdmobControllerOf;
using Scripts::AD::Admob::AdmobNetwork;
using Scripts::AD::Settings::GeneralAdSettings;

// The application's start-up of the facade with the first network, the
// shipped settings assets and a staged sandbox.
class AdmobStartUpTest : public ::testing::Test {
protected:
    // Pass at least one controller: all[0] is taken without a check. Tests with a single
    // controller work through the controller member.
    void Build(const AdsSandboxConfig& config, int controllers = 1) {
        f = std::make_unique<AdmobFixture>(config);
        // Comes before the scene is built, so the network is already registered when the
        // controllers are created.
        Scripts::AD::Admob::RegisterAdmobNetwork(f->world);
        f->world.BuildScene([&](Engine::World& w) {
            auto& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            Engine::RectTransform::Of(canvas);
            auto& page = w.CreateObject("Page", &canvas);
            Engine::RectTransform::Of(page).Stretch();
            page.AddComponent<Engine::Image>();
            // One layer is shared by all the controllers made below.
            blocking = &Scripts::AD::BuildAdsBlockingLayer(canvas);
            for (int i = 0; i < controllers; ++i) {
                auto& object = w.CreateObject("AdsController");
                auto& controller = object.AddComponent<AdsController>();
                controller.SetAdSettings(GeneralAdSettings::LoadFromAssets(w.Paths().assetsPath));
                controller.SetBlockingImage(blocking);
                all.push_back(&controller);
            }
        });
        controller = all[0];
    }
    static AdsSandboxConfig Config(bool consentForm = false) {
        AdsSandboxConfig config;
        config.admob.consent.formRequired = consentForm;
        return config;
    }
    // Runs until every format of the network has loaded.
    void RunUntilLoaded() {
        // Null for a controller that built no network, as the test with two controllers shows. A
        // failed ASSERT here leaves only this helper, so the calling test goes on. The banner is
        // not waited for.
        auto* admob = AdmobControllerOf(*controller);
        ASSERT_TRUE(admob);
        ASSERT_TRUE(f->RunUntil(
            [&] { return admob->InterAd->IsLoaded() && admob->RewardAd->IsLoaded() && admob->AppOpenAd->IsLoaded(); },
            5));
    }
    // The frame between the two calls lets the pause register as a change of its own. Of the three
    // frames after the resume, the first reports it on the client thread and the second can show
    // the advertisement.
    void Foreground() {
        f->world.SetApplicationPaused(true);
        f->Tick();
        f->world.SetApplicationPaused(false);
        f->Tick(3);
    }

    // Owns the world that the raw pointers below point into; they are valid only while it, and the
    // object concerned, exists.
    std::unique_ptr<AdmobFixture> f;
    AdsController* controller = nullptr;
    std::vector<AdsController*> all;
    Engine::CanvasGroup* blocking = nullptr;
};

TEST_F(AdmobStartUpTest, NothingIsRequestedBeforeTheConsentStepEnds) {
    Build(Config(true));
    f->Tick();
    ASSERT_TRUE(f->OnScreen("ConsentForm"));
    // With the form left open, time alone must not start any request.
    f->RunSeconds(5);
    EXPECT_TRUE(f->client.Requests().empty());
    ResultProbe probe;
    controller->ShowInterAd(probe.Callback(f->world));
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotReady});
    // Called before there is a banner to show. The facade has to remember the wish, which the last
    // check of this test confirms once the banner has loaded.
    controller->ShowBanner();
    f->Tick();
    EXPECT_FALSE(f->Find("BannerAd"));

    ASSERT_TRUE(f->Press("ConsentAgreeButton"));
    RunUntilLoaded();
    // The test units in test mode, every format once.
    for (AdFormat format : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        EXPECT_EQ(f->Requests(format).size(), 1u) << Platform::AdFormatName(format);
    EXPECT_EQ(f->Requests(AdFormat::Interstitial)[0].adUnitId, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_TRUE(f->OnScreen("BannerAd")) << "the last ShowBanner holds";
}

TEST_F(AdmobStartUpTest, AConsentErrorStillStartsAdvertisingAndAHiddenBannerStaysHidden) {
    AdsSandboxConfig config = Config();
    config.admob.consent.updateError = "Consent unavailable";
    Build(config);
    // Hidden before the first frame, so the state must survive the failed consent step and the
    // later load.
    controller->HideBanner();
    f->Tick(2);
    EXPECT_EQ(f->log.Count("Consent unavailable"), 1);
    RunUntilLoaded();
    f->Tick(2);
    auto view = AdmobControllerOf(*controller)->BannerAd->CurrentView();
    // Makes sure that the banner is missing from the screen because it is hidden, not because it
    // has yet to load.
    ASSERT_TRUE(view && view->IsLoaded());
    EXPECT_FALSE(f->OnScreen("BannerAd"));
    controller->ShowBanner();
    f->Tick();
    EXPECT_TRUE(f->OnScreen("BannerAd"));
}

TEST_F(AdmobStartUpTest, AnInterstitialStopsGameTimeUntilItIsClosed) {
    Build(Config());
    RunUntilLoaded();
    ResultProbe probe;
    controller->ShowInterAd(probe.Callback(f->world));
    ASSERT_TRUE(f->OnScreen("InterstitialAd"));
    // Sampled after the show, when time has already stopped. Frames still advance during the next
    // 3 seconds, yet the scale stays 0 and this value must not move.
    double gameTime = f->world.GetClock().GameTime();
    f->RunSeconds(3);
    EXPECT_EQ(f->world.GetClock().TimeScale(), 0);
    EXPECT_DOUBLE_EQ(f->world.GetClock().GameTime(), gameTime);
    EXPECT_TRUE(blocking->BlocksRaycasts());
    ASSERT_TRUE(f->Press("CloseAdButton"));
    // The two frames of a close: the client's report, then the result on the main thread, by which
    // time the scale and the input block are back to normal.
    f->Tick(2);
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::Watched});
    EXPECT_EQ(f->world.GetClock().TimeScale(), 1);
    EXPECT_FALSE(blocking->BlocksRaycasts());
}

TEST_F(AdmobStartUpTest, ReturningToTheForegroundShowsAnAppOpenAdHandedToTheMainThread_Thread) {
    Build(Config());
    RunUntilLoaded();
    std::vector<std::pair<Platform::AppState, bool>> reports;
    // Declared after reports, so the connection is destroyed before the vector its handler writes
    // to.
    auto reporting = f->client.AppStateChanged().Connect([&](Platform::AppState state) {
        reports.push_back({state, f->world.IsMainThread()});
    });
    f->world.SetApplicationPaused(true);
    f->Tick(3);
    EXPECT_FALSE(f->Find("AppOpenAd")) << "going to the background does nothing";
    f->world.SetApplicationPaused(false);
    f->Tick();
    EXPECT_FALSE(f->Find("AppOpenAd")) << "reported on the client thread first";
    f->Tick();
    EXPECT_TRUE(f->OnScreen("AppOpenAd"));
    EXPECT_TRUE(controller->IsAdsShowing());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].first, Platform::AppState::Foreground);
    // Both reports, background and foreground, must have come from a thread other than the main
    // one; otherwise the hand-over would go untested.
    EXPECT_FALSE(reports[0].second);
    EXPECT_FALSE(reports[1].second);
}

TEST_F(AdmobStartUpTest, ADestroyedControllerNoLongerHearsTheApplicationState_Thread) {
    Build(Config());
    RunUntilLoaded();
    // Other listeners may exist, so the test compares with this count instead of expecting zero.
    size_t listening = f->client.AppStateChanged().Count();
    // From here on the controller pointer must not be used; Foreground() touches only the world.
    f->world.Destroy(controller->GetGameObject());
    f->Tick();
    EXPECT_EQ(f->client.AppStateChanged().Count(), listening - 1);
    Foreground();
    EXPECT_FALSE(f->Find("AppOpenAd"));
}

TEST_F(AdmobStartUpTest, NoAppOpenAdWithinTheCoolDownOrOverAnotherAdvertisement) {
    Build(Config());
    RunUntilLoaded();
    controller->ShowInterAd();
    // The interstitial is still open, so the return to the foreground must leave it alone.
    Foreground();
    EXPECT_FALSE(f->Find("AppOpenAd")) << "over an interstitial";
    EXPECT_TRUE(f->OnScreen("InterstitialAd"));
    ASSERT_TRUE(f->Press("CloseAdButton"));
    f->Tick(2);
    ASSERT_FALSE(controller->IsAdsShowing());

    f->RunSeconds(3);
    Foreground();
    EXPECT_FALSE(f->Find("AppOpenAd")) << "within the cool-down";
    // The refusal came about 3 seconds after the close and this attempt comes about 5.5 seconds
    // after it. As only 2.5 seconds have passed since the refusal, a refused attempt evidently
    // does not restart the cool-down.
    f->RunSeconds(2.5);
    Foreground();
    EXPECT_TRUE(f->OnScreen("AppOpenAd")) << "after the cool-down";
}

TEST_F(AdmobStartUpTest, ASecondControllerBuildsNoNetworkAndAsksNoConsent) {
    Build(Config(), 2);
    EXPECT_TRUE(AdmobControllerOf(*all[0]));
    EXPECT_FALSE(AdmobControllerOf(*all[1]));
    EXPECT_EQ(f->world.FindObjectsOfType<Assets::Scripts::AD::Admob::ConsentFormRequester>().size(), 1u);
    RunUntilLoaded();
    // A second network would have sent its own request and made this two.
    EXPECT_EQ(f->Requests(AdFormat::Interstitial).size(), 1u);
}

TEST_F(AdmobStartUpTest, AnInitialisationThatNeverCompletesLoadsNothing) {
    AdsSandboxConfig config = Config();
    // The client accepts the initialisation but never reports its end, so the controller must stay
    // uninitialised and quiet, without even a log line.
    config.admob.initialize.complete = false;
    Build(config);
    f->RunSeconds(10);
    EXPECT_TRUE(f->client.Requests().empty());
    EXPECT_FALSE(AdmobControllerOf(*controller)->IsInitialized());
    EXPECT_EQ(f->log.Entries().size(), 0u);
}

}  // namespace
