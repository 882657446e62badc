/*
 * Drives the controller through fake adapters and checks the life of a full-screen request: either
 * the guard refuses it, or the showing state begins, an adapter answers, the caller hears the
 * result and the state ends. The showing state has three signs that must agree: the controller's
 * flag, a time scale of 0 and a blocking layer that catches taps. The fixture keeps its own shared
 * pointers to the adapters, so a test can deliver results and count shows behind the controller's
 * back. The network tests use a bare world instead, because their factories must be registered
 * before a controller is created.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/ads_blocking_layer.h"
#include "ads/ads_controller.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"
#include "tests/ads/fake_ads.h"
#include "tests/support/test_world.h"

using namespace AdsTestSupport;
using Scripts::AD::AdsController;
using Scripts::AD::AdsResultName;
using Scripts::AD::Settings::GeneralAdSettings;

namespace {

enum class Format { Inter, Reward, AppOpen };

const char* FormatName(Format f) {
    switch (f) {
        case Format::Inter: return "interstitial";
        case Format::Reward: return "rewarded";
        case Format::AppOpen: return "app-open";
    }
    return "?";
}

// The loops cover just what these two arrays list, so a new Format value has to be added here by
// hand as well as in the switches.
const Format FORMATS[] = {Format::Inter, Format::Reward, Format::AppOpen};
const AdsResult RESULTS[] = {AdsResult::Watched, AdsResult::NotWatched, AdsResult::NotReady, AdsResult::Error};

// A scene with a page canvas, the blocking layer over it and the controller,
// with one loaded test adapter per full-screen format (answering later,
// when the test calls Finish) and a 5 s cool-down.
class AdsControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Build(GeneralAdSettings().SetAdCoolDown(5)); }

    // A new world and scene, with fresh adapters.
    void Rebuild(GeneralAdSettings settings) {
        // Both pointers lead into the old world and would dangle after the reset. The reset comes
        // before make_unique because a plain assignment would build the new world while the old
        // one, with its controller, still existed.
        controller = nullptr;
        blocking = nullptr;
        env.reset();
        env = std::make_unique<TestSupport::TestWorld>();
        // The counters, `loaded` and `immediate` live in the fakes, so reusing them would carry
        // one case's shows and answers into the next.
        inter = std::make_shared<FakeInterAd>("inter");
        reward = std::make_shared<FakeRewardAd>("reward");
        appOpen = std::make_shared<FakeAppOpenAd>("app-open");
        Build(settings);
    }

    // Settings and blocking layer are handed over in the same lambda that adds the controller, so
    // they are in place before the scene is finished. The adapters follow afterwards, one per
    // waterfall, and one frame passes before the test goes on.
    void Build(GeneralAdSettings settings) {
        World().BuildScene([&](Engine::World& w) {
            auto& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            Engine::RectTransform::Of(canvas);
            auto& page = w.CreateObject("Page", &canvas);
            Engine::RectTransform::Of(page).Stretch();
            page.AddComponent<Engine::Image>();
            blocking = &Scripts::AD::BuildAdsBlockingLayer(canvas);
            auto& object = w.CreateObject("AdsController");
            controller = &object.AddComponent<AdsController>();
            controller->SetAdSettings(settings);
            controller->SetBlockingImage(blocking);
        });
        controller->AddLastToInterWaterfall(inter);
        controller->AddLastToRewardWaterfall(reward);
        controller->AddLastToAppOpenWaterfall(appOpen);
        World().Tick();
    }

    // Without a callback the controller receives an empty function and must still run the whole
    // request.
    void Request(Format format, AdsCallback callback = {}) {
        switch (format) {
            case Format::Inter: controller->ShowInterAd(std::move(callback)); break;
            case Format::Reward: controller->ShowRewardAd(std::move(callback)); break;
            case Format::AppOpen: controller->ShowAppOpenAd(std::move(callback)); break;
        }
    }
    // The adapter of a format as the test drives it.
    void Finish(Format format, AdsResult result) {
        switch (format) {
            case Format::Inter: inter->Finish(result); break;
            case Format::Reward: reward->Finish(result); break;
            case Format::AppOpen: appOpen->Finish(result); break;
        }
    }
    // The fake counts a ShowAd() call before it looks at `loaded`, so a call answered with
    // NotReady counts too.
    int Shows(Format format) const {
        switch (format) {
            case Format::Inter: return inter->showCalls;
            case Format::Reward: return reward->showCalls;
            case Format::AppOpen: return appOpen->showCalls;
        }
        return 0;
    }
    void SetLoaded(bool loaded) { inter->loaded = reward->loaded = appOpen->loaded = loaded; }

    Engine::World& World() { return env->world; }
    float TimeScale() { return World().GetClock().TimeScale(); }
    bool Blocked() const { return blocking->BlocksRaycasts(); }
    // Idle() and Showing() are not opposites: if the three signs disagree, both are false. A test
    // should therefore expect the state it wants and not the absence of the other.
    bool Idle() { return !controller->IsAdsShowing() && TimeScale() == 1.0f && !Blocked(); }
    bool Showing() { return controller->IsAdsShowing() && TimeScale() == 0.0f && Blocked(); }

    // Runs frames until `seconds` of real time have passed since now.
    void RunRealSeconds(double seconds) {
        // Time advances by whole frames, so the run may overshoot a little. The 1e-9 in the loop
        // absorbs rounding in the summed frame times, which could otherwise cost one frame too
        // many.
        double end = World().GetClock().RealTime() + seconds;
        while (World().GetClock().RealTime() < end - 1e-9) World().Tick();
    }

    // Declared first and so destroyed last, after the fixture's own references to the adapters.
    std::unique_ptr<TestSupport::TestWorld> env = std::make_unique<TestSupport::TestWorld>();
    std::shared_ptr<FakeInterAd> inter = std::make_shared<FakeInterAd>("inter");
    std::shared_ptr<FakeRewardAd> reward = std::make_shared<FakeRewardAd>("reward");
    std::shared_ptr<FakeAppOpenAd> appOpen = std::make_shared<FakeAppOpenAd>("app-open");
    // These two own nothing; the objects belong to the world in `env` and are replaced by
    // Rebuild().
    AdsController* controller = nullptr;
    Engine::CanvasGroup* blocking = nullptr;
};

}  // namespace

TEST_F(AdsControllerTest, TheControllerIsTheInstanceAndTheFirstRequestIsNotRefusedForTheCoolDown) {
    EXPECT_EQ(AdsController::Instance(), controller);
    EXPECT_TRUE(controller->IsCoolDownEnded());
    EXPECT_TRUE(Idle());
    for (Format format : FORMATS) {
        SCOPED_TRACE(FormatName(format));
        Request(format);
        EXPECT_EQ(Shows(format), 1);
        EXPECT_TRUE(Showing());
        Finish(format, AdsResult::Error);  // no cool-down: the next format may show
        EXPECT_TRUE(Idle());
    }
}

// The guard, for every format: refused at once with NotReady, nothing shown,
// the state untouched, while another request is in progress or the
// cool-down of a watched advertisement runs.
TEST_F(AdsControllerTest, GuardRefusesEveryFormatDuringAnotherRequestAndDuringTheCoolDown) {
    enum class Blocker { ShowingInter, ShowingReward, ShowingAppOpen, CoolDown };
    // Four blockers times three formats give twelve cases, each in a fresh world so that no
    // cool-down or open request leaks into the next.
    for (Blocker blocker : {Blocker::ShowingInter, Blocker::ShowingReward, Blocker::ShowingAppOpen, Blocker::CoolDown}) {
        for (Format format : FORMATS) {
            SCOPED_TRACE(std::string(FormatName(format)) + " blocked by " + std::to_string(static_cast<int>(blocker)));
            Rebuild(GeneralAdSettings().SetAdCoolDown(5));

            // The cool-down case falls through to the interstitial, so it also shows that a
            // watched interstitial holds back the rewarded and app-open formats.
            Format first = blocker == Blocker::ShowingReward    ? Format::Reward
                           : blocker == Blocker::ShowingAppOpen ? Format::AppOpen
                                                                : Format::Inter;
            Request(first);
            if (blocker == Blocker::CoolDown) {
                Finish(first, AdsResult::Watched);
                // These frames put the request clearly after the advertisement has closed, so only
                // the cool-down can refuse it. They must stay well inside its 5 s.
                World().Tick(10);
            }
            // The state to preserve depends on the blocker: showing at time scale 0 for the first
            // three, idle at 1 for the cool-down. The show count differs as well, being already 1
            // when the refused format is the one that was shown first.
            bool wasShowing = controller->IsAdsShowing();
            float scale = TimeScale();
            int shows = Shows(format);

            std::vector<AdsResult> results;
            Request(format, [&](AdsResult r) { results.push_back(r); });

            EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::NotReady}));
            EXPECT_EQ(Shows(format), shows);
            EXPECT_EQ(controller->IsAdsShowing(), wasShowing);
            EXPECT_EQ(TimeScale(), scale);
        }
    }
}

// The chain, for every format and result, delivered later or at once: the
// caller hears the result while the facade is still showing; afterwards the
// facade is idle with the time scale at 1, and only Watched starts the
// cool-down.
TEST_F(AdsControllerTest, ChainRunsTheCallerFirstThenEndsTheShowingStateAndOnlyWatchedStartsTheCoolDown) {
    // Two ways of delivery, three formats and four results make 24 cases.
    for (bool atOnce : {false, true})
        for (Format format : FORMATS)
            for (AdsResult result : RESULTS) {
                SCOPED_TRACE(std::string(FormatName(format)) + " " + AdsResultName(result) +
                             (atOnce ? " at once" : " later"));
                Rebuild(GeneralAdSettings().SetAdCoolDown(5));
                // With `immediate` set the fake answers inside ShowAd(), so the chain has run to
                // its end by the time Request() returns and Finish() is not needed.
                if (atOnce) inter->immediate = reward->immediate = appOpen->immediate = result;

                std::vector<std::string> seen;
                // Showing() is evaluated inside the callback, so the recorded text tells whether
                // the controller had already left its showing state when the caller was told.
                Request(format, [&](AdsResult r) {
                    seen.push_back(std::string(AdsResultName(r)) + (Showing() ? " while showing" : " after"));
                });
                if (!atOnce) {
                    EXPECT_TRUE(Showing());
                    EXPECT_TRUE(seen.empty());
                    World().Tick(3);  // the advertisement stays up across frames
                    EXPECT_TRUE(Showing());
                    Finish(format, result);
                }

                EXPECT_EQ(seen, (std::vector<std::string>{std::string(AdsResultName(result)) + " while showing"}));
                EXPECT_TRUE(Idle());
                EXPECT_EQ(controller->IsCoolDownEnded(), result != AdsResult::Watched);
                // After anything but Watched the next request shows at once.
                Request(format);
                // After Watched the cool-down refuses the second request and the count stays at 1;
                // after the other results it rises to 2. When delivery is not at once, that second
                // show stays open until the next Rebuild().
                EXPECT_EQ(Shows(format), result == AdsResult::Watched ? 1 : 2);
            }
}

TEST_F(AdsControllerTest, NothingLoadedAnswersNotReadyWithinTheCallAndLeavesTheFacadeIdle) {
    SetLoaded(false);
    World().GetClock().SetTimeScale(0.5f);
    for (Format format : FORMATS) {
        SCOPED_TRACE(FormatName(format));
        // NotReady from empty adapters differs from NotReady from the guard: this request enters
        // and leaves the showing state, which resets the time scale, while a guard refusal leaves
        // the scale as it was.
        Request(format);  // no callback at all
        EXPECT_TRUE(Idle());  // the time scale goes to 1, not back to 0.5

        std::vector<std::string> seen;
        Request(format, [&](AdsResult r) { seen.push_back(std::string(AdsResultName(r)) + (Showing() ? " showing" : "")); });
        // It still passed through the showing state inside the call.
        EXPECT_EQ(seen, (std::vector<std::string>{"NotReady showing"}));
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(controller->IsCoolDownEnded());
    }
}

TEST_F(AdsControllerTest, ACallbackThatAsksForAnotherAdvertisementGetsNotReadyForIt) {
    for (Format second : FORMATS) {
        SCOPED_TRACE(FormatName(second));
        Rebuild(GeneralAdSettings().SetAdCoolDown(5));
        std::vector<AdsResult> inner;
        // The inner request runs inside the outer one's callback. The showing state ends only
        // after that callback returns, so the guard refuses the inner request even though the
        // advertisement has already answered.
        Request(Format::Inter, [&](AdsResult) { Request(second, [&](AdsResult r) { inner.push_back(r); }); });
        Finish(Format::Inter, AdsResult::Error);
        EXPECT_EQ(inner, (std::vector<AdsResult>{AdsResult::NotReady}));
        // The one interstitial show belongs to the outer request; the inner request reaches no
        // adapter.
        EXPECT_EQ(Shows(second), second == Format::Inter ? 1 : 0);
        EXPECT_TRUE(Idle());
    }
}

TEST_F(AdsControllerTest, CoolDownCountsRealTimeAndEndsAfterAdCoolDownSeconds) {
    Request(Format::Inter);
    Finish(Format::Inter, AdsResult::Watched);
    // Scaled time stopped by someone else does not hold the cool-down.
    World().GetClock().SetTimeScale(0);

    // The checks at 4.9 s and 5.1 s lie on either side of the 5 s limit, which avoids depending on
    // the exact frame in which it ends.
    RunRealSeconds(4.9);
    std::vector<AdsResult> results;
    for (Format format : FORMATS) Request(format, [&](AdsResult r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<AdsResult>(3, AdsResult::NotReady));
    EXPECT_EQ(World().GetClock().TimeScale(), 0.0f);  // refusals touch nothing

    RunRealSeconds(0.2);
    EXPECT_TRUE(controller->IsCoolDownEnded());
    // The cool-down began with an interstitial and its end frees the rewarded format, since the
    // formats share one cool-down.
    Request(Format::Reward);
    EXPECT_EQ(Shows(Format::Reward), 1);
}

TEST_F(AdsControllerTest, AFailingCallbackIsLoggedAndTheFacadeStillEndsItsShowingState) {
    Engine::LogCapture log;
    // The exception is thrown while the adapter is delivering its result. The controller has to
    // catch it, or it would leave through Finish() and the game would stay at time scale 0 with
    // taps blocked.
    Request(Format::Inter, [](AdsResult) { throw Engine::InvalidOperationException("callback failed"); });
    EXPECT_NO_THROW(Finish(Format::Inter, AdsResult::Watched));
    EXPECT_TRUE(Idle());
    // The result still counts although its listener failed: Watched starts the cool-down.
    EXPECT_FALSE(controller->IsCoolDownEnded());
    ASSERT_EQ(log.Count(Engine::LogLevel::Exception), 1);
    EXPECT_EQ(log.Entries(Engine::LogLevel::Exception)[0].message, "callback failed");
}

TEST_F(AdsControllerTest, OnlyTheFirstResultOfARequestCounts) {
    // A faulty adapter that answers twice: the second answer must not end a
    // later request's showing state nor reach the caller again.
    struct TwiceAd : Assets::Scripts::AD::AdsInterfaces::IInterAd {
        void ShowAd(AdsCallback callback) override { held = std::move(callback); }
        bool IsLoaded() const override { return true; }
        void LoadAd() override {}
        // Kept after being called, unlike the callback in FakeFullScreenAd, so the test can call
        // the same function twice.
        AdsCallback held;
    };
    auto twice = std::make_shared<TwiceAd>();
    inter->loaded = false;  // the faulty adapter is the one chosen
    controller->AddLastToInterWaterfall(twice);

    int calls = 0;
    controller->ShowInterAd([&](AdsResult) { ++calls; });
    AdsCallback first = twice->held;
    first(AdsResult::Error);
    // Error started no cool-down, so this request passes the guard and opens a showing state of
    // its own, which the stale answer could wrongly end.
    Request(Format::Reward);  // a new request is in progress
    first(AdsResult::Error);  // the stale second answer
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Showing());
}

TEST_F(AdsControllerTest, BannerCallsReachTheBannerWaterfall) {
    auto banner = std::make_shared<FakeBannerAd>();
    controller->AddLastToBannerWaterfall(banner);
    controller->HideBanner();  // before any banner has loaded
    // The earlier hide has to outlast the load: the banner must stay off screen until ShowBanner()
    // is called.
    banner->RaiseLoaded();
    EXPECT_FALSE(banner->visible);
    World().Tick(5);
    EXPECT_FALSE(banner->visible);
    controller->ShowBanner();
    EXPECT_TRUE(banner->visible);
}

TEST_F(AdsControllerTest, ADestroyedControllerNoLongerHearsItsBanners) {
    auto banner = std::make_shared<FakeBannerAd>();
    controller->AddLastToBannerWaterfall(banner);
    EXPECT_EQ(banner->Subscribers(), 1u);
    World().Destroy(controller->GetGameObject());
    World().Tick();
    // The test still holds the banner, so it outlives the controller. A subscription left behind
    // would let the next load event call into a destroyed listener.
    EXPECT_EQ(banner->Subscribers(), 0u);
    banner->RaiseLoaded();
    EXPECT_TRUE(banner->calls.empty()) << "a destroyed waterfall showed or hid the banner";
}

TEST_F(AdsControllerTest, TheBlockingLayerLiesOverThePageAndCatchesTapsOnlyWhileARequestIsInProgress) {
    Engine::GameObject* layer = World().Find("BlockingImage");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetComponent<Engine::CanvasGroup>(), blocking);
    EXPECT_EQ(layer->GetComponent<Engine::Image>()->GetColor().a, 0.0f);  // never seen
    Engine::UiTree::Rebuild(World());
    // Both the stretched page and the layer cover the centre, so the hit depends on whether the
    // layer blocks raycasts at that moment.
    Engine::Vector2 centre{World().GetScreen().width * 0.5f, World().GetScreen().height * 0.5f};

    EXPECT_EQ(Engine::UiTree::HitTest(World(), centre), World().Find("Page"));
    Request(Format::Inter);
    EXPECT_EQ(Engine::UiTree::HitTest(World(), centre), layer);
    // Any result releases the taps, not just a watched advertisement.
    Finish(Format::Inter, AdsResult::NotReady);
    EXPECT_EQ(Engine::UiTree::HitTest(World(), centre), World().Find("Page"));
}

namespace {

// A network start-up written for the tests: records what the controller
// asks of it and adds its adapters when loading starts.
struct RecordingNetwork : Scripts::AD::AdsNetwork {
    // The journal is held by reference and written as late as OnControllerDestroyed(), so it must
    // outlive the network's last notice.
    RecordingNetwork(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void OnControllerCreated(AdsController&) override { journal.push_back(name + " created"); }
    void StartLoadingAds(AdsController& controller) override {
        journal.push_back(name + " start");
        // Adapters enter the waterfall in the order in which the networks are started, which is
        // what gives the first network its preference.
        controller.AddLastToInterWaterfall(ad);
    }
    void OnControllerDestroyed(AdsController&) override { journal.push_back(name + " destroyed"); }

    std::string name;
    std::vector<std::string>& journal;
    std::shared_ptr<FakeInterAd> ad = std::make_shared<FakeInterAd>();
};

// A type of its own, so that Network<OtherNetwork>() can pick it out. It is also a
// RecordingNetwork, so a lookup by the base type has two candidates.
struct OtherNetwork : RecordingNetwork {
    using RecordingNetwork::RecordingNetwork;
};

}  // namespace

TEST(AdsControllerNetworksTest, NetworksAreMadeInOrderStartOnceAndASecondControllerBuildsNothing) {
    TestSupport::TestWorld env;
    std::vector<std::string> journal;
    // The factories must be registered first, because the controller calls them while it is being
    // built.
    auto& registry = env.world.System<Scripts::AD::AdsNetworkRegistry>();
    registry.Register([&](AdsController&, const GeneralAdSettings& settings) {
        journal.push_back("make first, cool-down " + std::to_string(static_cast<int>(settings.AdCoolDown())));
        return std::make_unique<RecordingNetwork>("first", journal);
    });
    registry.Register([&](AdsController&, const GeneralAdSettings&) {
        journal.push_back("make second");
        return std::make_unique<OtherNetwork>("second", journal);
    });

    AdsController* first = nullptr;
    AdsController* second = nullptr;
    env.world.BuildScene([&](Engine::World& w) {
        first = &w.CreateObject("Ads").AddComponent<AdsController>();
        first->SetAdSettings(GeneralAdSettings().SetAdCoolDown(7));
        // The first controller has already taken the instance, so this one stays unbuilt and calls
        // no factory.
        second = &w.CreateObject("MoreAds").AddComponent<AdsController>();
    });
    // Both networks are made before either is told that the controller was created. The 7 shows
    // that the factory receives the settings given after AddComponent.
    EXPECT_EQ(journal, (std::vector<std::string>{"make first, cool-down 7", "make second", "first created",
                                                 "second created"}));
    EXPECT_EQ(AdsController::Instance(), first);
    EXPECT_TRUE(first->IsBuilt());
    EXPECT_FALSE(second->IsBuilt());
    EXPECT_EQ(second->Network<RecordingNetwork>(), nullptr);
    ASSERT_NE(first->Network<OtherNetwork>(), nullptr);
    EXPECT_EQ(first->Network<OtherNetwork>()->name, "second");
    EXPECT_EQ(first->Network<RecordingNetwork>()->name, "first");  // the first of the type

    // Before loading starts the waterfalls are empty.
    std::vector<AdsResult> results;
    first->ShowInterAd([&](AdsResult r) { results.push_back(r); });
    second->ShowInterAd([&](AdsResult r) { results.push_back(r); });
    // An unbuilt controller still answers its caller, so code that holds the wrong one does not
    // wait for ever.
    EXPECT_EQ(results, (std::vector<AdsResult>{AdsResult::NotReady, AdsResult::NotReady}));

    journal.clear();
    first->StartLoadingAds();
    // Repeating the call must not start the networks again, which would add their adapters to the
    // waterfall a second time.
    first->StartLoadingAds();
    second->StartLoadingAds();
    EXPECT_EQ(journal, (std::vector<std::string>{"first start", "second start"}));
    first->ShowInterAd();
    EXPECT_EQ(first->Network<RecordingNetwork>()->ad->showCalls, 1);  // the first network is preferred
    EXPECT_EQ(first->Network<OtherNetwork>()->ad->showCalls, 0);

    journal.clear();
    // Destroying the unbuilt controller must neither notify the networks of the first one nor
    // clear the instance.
    env.world.Destroy(second->GetGameObject());
    env.world.Tick();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(AdsController::Instance(), first);
    env.world.Destroy(first->GetGameObject());
    env.world.Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"first destroyed", "second destroyed"}));
    EXPECT_EQ(AdsController::Instance(), nullptr);
}

TEST(AdsControllerNetworksTest, WithoutSettingsTheControllerReadsTheSettingsAsset) {
    TestSupport::TestWorld env;
    // The path has to be set before AddComponent: without settings the controller loads the asset
    // while it is being created, and the values are read below without a frame in between.
    env.world.Paths().assetsPath = env.dataDir / "assets";
    std::filesystem::create_directories(env.dataDir.Path() / "assets/settings");
    TestSupport::WriteFile(env.dataDir / "assets/settings/general_ad_settings.json",
                           R"({"AdCoolDown": 2.5, "IsTestAds": true})");

    AdsController& controller = env.world.CreateObject("Ads").AddComponent<AdsController>();
    EXPECT_TRUE(controller.AdSettings().IsTestAds());
    EXPECT_FLOAT_EQ(controller.AdSettings().AdCoolDown(), 2.5f);
}
