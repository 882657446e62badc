/*
 * Tests the ads facade with both networks registered, from start-up to what the player sees. A
 * staged sandbox decides which network fills, fails or is slow; the scene then creates one or more
 * controllers, and simulated time carries them through consent, initialisation and loading.
 * Requests go through the facade, and the outcome is read from the creative on screen, the results
 * passed to callbacks and the second network's own request list. The order of registration
 * matters, because the waterfalls try the networks in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/admob/admob_network.h"
#include "ads/ads_blocking_layer.h"
#include "ads/ads_controller.h"
#include "ads/second_network/banner_ad.h"
#include "ads/second_network/inter_ad.h"
#include "ads/second_network/quarlo_ads_network.h"
#include "ads/second_network/reward_ad.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/ads_sandbox_file.h"
#include "platform/mobile_ads_client.h"
#include "platform/quarlo_ads_client.h"
#include "platform/sandbox_creative.h"
#include "tests/support/test_world.h"

namespace {

using Platform::AdsSandboxConfig;
using Platform::SandboxLoad;
using Platform::SandboxShow;
using Scripts::AD::AdsController;
using Scripts::AD::AdsResult;
using Scripts::AD::QuarloAds::QuarloAdsControllerOf;
using Scripts::AD::Settings::GeneralAdSettings;

// The facade's start-up with both networks as the application registers
// them (the first network, then the second), the shipped settings assets and
// a staged sandbox.
class StartUp {
public:
    explicit StartUp(const AdsSandboxConfig& config, int controllers = 1) {
        // The sandbox is staged first, so that it is in place before the networks are registered
        // and the scene creates its controllers.
        world.System<Platform::AdsSandboxFile>().Set(config);
        Scripts::AD::Admob::RegisterAdmobNetwork(world);
        Scripts::AD::QuarloAds::RegisterQuarloAdsNetwork(world);
        world.BuildScene([&](Engine::World& w) {
            auto& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            Engine::RectTransform::Of(canvas);
            // One blocking layer is built per canvas and shared by all the controllers, however
            // many are asked for.
            auto& blocking = Scripts::AD::BuildAdsBlockingLayer(canvas);
            for (int i = 0; i < controllers; ++i) {
                auto& controller = w.CreateObject("AdsController").AddComponent<AdsController>();
                controller.SetAdSettings(GeneralAdSettings::LoadFromAssets(w.Paths().assetsPath));
                controller.SetBlockingImage(&blocking);
                all.push_back(&controller);
            }
        });
        // Inside the loop a local of the same name hides this member, so it is set here. At least
        // one controller must have been asked for, or all is empty.
        controller = all[0];
    }

    // Sixty ticks make one simulated second, rounded up to whole ticks, so 2.6 seconds is 156
    // ticks. The small subtraction keeps a floating-point product that lands just above a whole
    // number from costing an extra tick.
    void RunSeconds(double seconds) { world.Tick(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }
    // "network format" of the named creative on screen, or "".
    std::string OnScreen(const std::string& name) const {
        Engine::GameObject* object = world.Find(name);
        if (!object || !object->ActiveInHierarchy()) return "";
        auto* creative = object->GetComponent<Platform::SandboxCreative>();
        // An active object of that name without a sandbox creative gives "?", which matches no
        // expected value, so it cannot pass for an empty screen.
        return creative ? creative->Network() + " " + creative->Format() : "?";
    }
    // Every banner creative on screen, by network, in drawing order.
    std::vector<std::string> BannersOnScreen() const {
        std::vector<std::string> networks;
        for (auto* creative : world.FindObjectsOfType<Platform::SandboxCreative>(false))
            if (creative->Format() == "banner" && creative->GetGameObject().ActiveInHierarchy())
                networks.push_back(creative->Network());
        return networks;
    }
    // Returns false when there is no close button, so a test can tell that nothing was there to
    // close. After the press, two ticks let the closing take effect.
    bool Close() {
        Engine::GameObject* object = world.Find("CloseAdButton");
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        world.Tick(2);
        return true;
    }
    Platform::QuarloAdsClient& Quarlo() { return world.System<Platform::QuarloAdsClient>(); }

    // Declared before the world, so the capture is already in place when the networks are
    // registered and the scene is built.
    Engine::LogCapture log;
    TestSupport::TestWorld testWorld;
    // A reference into testWorld, which therefore has to be declared before it.
    Engine::World& world = testWorld.world;
    std::vector<AdsController*> all;
    AdsController* controller = nullptr;
};

// Stages one load outcome for the first network's app-open, interstitial, rewarded and banner
// formats. Native is kept at no fill whatever is passed in, and the second network keeps its
// defaults unless the test changes them.
AdsSandboxConfig FirstNetwork(SandboxLoad load) {
    AdsSandboxConfig config;
    for (auto* format : {&config.admob.appOpen, &config.admob.interstitial, &config.admob.rewarded})
        format->load = load;
    config.admob.banner.load = load;
    config.admob.native.load = SandboxLoad::NoFill;
    return config;
}

struct OrderCase {
    const char* name;
    SandboxLoad first;
    SandboxLoad second;
    std::string interstitial;  // whose creative each request shows; "" none
    std::string rewarded;
    std::string appOpen;
};

// The waterfalls prefer the first network; the second one serves banner,
// interstitial and rewarded only when the first has none; app-open comes
// from the first network alone.
TEST(QuarloStartUpTest, TheWaterfallsPreferTheFirstNetworkAndAppOpenIsItsAlone) {
    const OrderCase cases[] = {
        {"both fill", SandboxLoad::Fill, SandboxLoad::Fill, "admob interstitial", "admob rewarded",
         "admob app_open"},
        {"first has no fill", SandboxLoad::NoFill, SandboxLoad::Fill, "quarlo interstitial", "quarlo rewarded", ""},
        {"second has no fill", SandboxLoad::Fill, SandboxLoad::NoFill, "admob interstitial", "admob rewarded",
         "admob app_open"},
        {"neither", SandboxLoad::NoFill, SandboxLoad::NoFill, "", "", ""},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSandboxConfig config = FirstNetwork(c.first);
        // App-open has no counterpart to stage here, which is why its expected creative follows
        // the first network alone.
        config.quarlo.interstitial.load = config.quarlo.rewarded.load = config.quarlo.banner.load = c.second;
        StartUp s(config);
        s.RunSeconds(3);
        struct Request {
            const char* root;
            // A pointer to member lets one loop body drive the three kinds of request.
            void (AdsController::*show)(Scripts::AD::AdsCallback);
            std::string expected;
        };
        const Request requests[] = {{"InterstitialAd", &AdsController::ShowInterAd, c.interstitial},
                                    {"RewardedAd", &AdsController::ShowRewardAd, c.rewarded},
                                    {"AppOpenAd", &AdsController::ShowAppOpenAd, c.appOpen}};
        for (const Request& r : requests) {
            std::vector<AdsResult> results;
            (s.controller->*r.show)([&](AdsResult result) { results.push_back(result); });
            s.world.Tick();
            EXPECT_EQ(s.OnScreen(r.root), r.expected) << r.root;
            if (r.expected.empty()) {
                EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::NotReady}) << r.root;
                // With nothing shown there is nothing to close and no cool-down to wait for, so
                // the next request can follow at once. For "first has no fill" this happens only
                // at app-open, the last of the three.
                continue;
            }
            if (r.show == &AdsController::ShowRewardAd) s.RunSeconds(3.1);  // the first network's reward
            ASSERT_TRUE(s.Close()) << r.root;
            s.world.Tick();
            EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::Watched}) << r.root;
            s.RunSeconds(5.1);  // the cool-down after a watched advertisement
        }
    }
}

TEST(QuarloStartUpTest, TheSecondNetworkStartsOnlyOnceTheConsentStepHasEnded) {
    AdsSandboxConfig config = FirstNetwork(SandboxLoad::NoFill);
    // The consent form stays open until its button is pressed, which holds start-up at that step
    // for as long as the test needs.
    config.admob.consent.formRequired = true;
    StartUp s(config);
    ASSERT_TRUE(QuarloAdsControllerOf(*s.controller)) << "built at the controller's creation";
    s.RunSeconds(5);
    // Five seconds is longer than the whole start-up needs in the other tests, so an empty list
    // means the network is waiting for consent and is not merely slow.
    EXPECT_TRUE(s.Quarlo().Requests().empty());
    std::vector<AdsResult> results;
    s.controller->ShowInterAd([&](AdsResult result) { results.push_back(result); });
    // A request made while consent is pending is answered at once and is not kept for later.
    EXPECT_EQ(results, std::vector<AdsResult>{AdsResult::NotReady});

    Engine::GameObject* agree = s.world.Find("ConsentAgreeButton");
    ASSERT_TRUE(agree);
    agree->GetComponent<Engine::Button>()->Press();
    s.RunSeconds(3);
    ASSERT_EQ(s.Quarlo().Requests("initialize").size(), 1u);
    EXPECT_EQ(s.Quarlo().GameId(), "5829413");
    EXPECT_TRUE(s.Quarlo().IsTestMode()) << "the shipped settings ask for test ads";
    // The first network has no fill, so a creative on screen proves that the second one
    // initialised and loaded after the press.
    s.controller->ShowInterAd();
    s.world.Tick();
    EXPECT_EQ(s.OnScreen("InterstitialAd"), "quarlo interstitial");
}

// Both banners load; each is shown at its load; later HideBanner() reaches
// only the one that loaded first.
TEST(QuarloStartUpTest, BothBannersShowAtTheirLoadAndHideBannerReachesOnlyTheFirst) {
    AdsSandboxConfig config = FirstNetwork(SandboxLoad::Fill);
    config.admob.banner.latency = 1.0;
    config.quarlo.banner.latency = 3.0;
    StartUp s(config);
    // The latencies of 1.0 and 3.0 are set apart on purpose. At 2.6 seconds only the first banner
    // can have loaded; the next 1.5 bring the total to 4.1, by which time the second has too.
    s.RunSeconds(2.6);
    EXPECT_EQ(s.BannersOnScreen(), std::vector<std::string>{"admob"});
    s.RunSeconds(1.5);
    EXPECT_EQ(s.BannersOnScreen(), (std::vector<std::string>{"admob", "quarlo"}));
    s.controller->HideBanner();
    s.world.Tick();
    EXPECT_EQ(s.BannersOnScreen(), std::vector<std::string>{"quarlo"});
}

TEST(QuarloStartUpTest, ABannerLoadingAfterHideBannerStaysHidden) {
    AdsSandboxConfig config = FirstNetwork(SandboxLoad::NoFill);
    StartUp s(config);
    // Called before any tick, so no banner exists yet and the request can only be remembered for
    // the load to come.
    s.controller->HideBanner();
    s.RunSeconds(3);
    auto* quarlo = QuarloAdsControllerOf(*s.controller);
    // Confirms that the banner did load, so the empty screen below means hidden and not missing.
    ASSERT_TRUE(quarlo && quarlo->BannerAd->IsBannerLoaded());
    EXPECT_TRUE(s.BannersOnScreen().empty());
    s.controller->ShowBanner();
    s.world.Tick();
    EXPECT_EQ(s.BannersOnScreen(), std::vector<std::string>{"quarlo"});
}

struct FailedShowCase {
    const char* name;
    bool rewarded;
    AdsResult expected;
    const char* line;
};

// Through the facade: a failed rewarded show lets the gate through with
// NotReady, a failed interstitial gives Error; neither starts the cool-down.
TEST(QuarloStartUpTest, AFailedShowOfTheSecondNetworkReachesTheCallerAndStartsNoCoolDown) {
    const FailedShowCase cases[] = {
        {"interstitial", false, AdsResult::Error, "QuarloAds inter ad failed to show internal Show failed"},
        {"rewarded", true, AdsResult::NotReady, "QuarloAds reward ad failed to show internal Show failed"},
    };
    for (const FailedShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSandboxConfig config = FirstNetwork(SandboxLoad::NoFill);
        config.quarlo.interstitial.show = config.quarlo.rewarded.show = SandboxShow::Fail;
        StartUp s(config);
        s.RunSeconds(3);
        std::vector<AdsResult> results;
        auto callback = [&](AdsResult result) { results.push_back(result); };
        c.rewarded ? s.controller->ShowRewardAd(callback) : s.controller->ShowInterAd(callback);
        // The failure arrives only on the next tick, so until then the facade counts an
        // advertisement as showing, although none will appear.
        EXPECT_TRUE(s.controller->IsAdsShowing());
        s.world.Tick();
        EXPECT_EQ(results, std::vector<AdsResult>{c.expected});
        EXPECT_EQ(s.log.Count(c.line), 1);
        EXPECT_FALSE(s.controller->IsAdsShowing());
        // A failed show must leave nothing behind: the showing flag is cleared, time runs at
        // normal speed and the next request is not held back by a cool-down.
        EXPECT_EQ(s.world.GetClock().TimeScale(), 1);
        EXPECT_TRUE(s.controller->IsCoolDownEnded());
    }
}

TEST(QuarloStartUpTest, ASecondControllerBuildsNoSecondNetwork) {
    // Two controllers share one world and so one Quarlo client. Only the first gets a network
    // controller, which keeps initialize at a single request.
    StartUp s(FirstNetwork(SandboxLoad::Fill), 2);
    EXPECT_TRUE(QuarloAdsControllerOf(*s.all[0]));
    EXPECT_FALSE(QuarloAdsControllerOf(*s.all[1]));
    s.RunSeconds(3);
    EXPECT_EQ(s.Quarlo().Requests("initialize").size(), 1u);
}

}  // namespace
