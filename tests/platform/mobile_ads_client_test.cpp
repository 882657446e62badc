/*
 * Runs the sandbox mobile ads client in a test world and checks when its answers come, on which
 * thread and with what result. The configuration sets latency and outcome; a request made between
 * ticks is answered during the frame in which its latency has passed, on the client's own thread,
 * unless the hub runs free of the frame. Tests therefore tick the world a counted number of
 * frames, at 60 to the second, and read the collected answers after Tick returns. Before the first
 * tick the frame count is -1, so the first frame is number 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "platform/mobile_ads_client.h"
#include "platform/mobile_ads_hub.h"
#include "platform/sandbox_creative.h"
#include "tests/support/test_world.h"

namespace {

using Platform::AdFormat;
using Platform::AdsSandboxConfig;
using Platform::InterstitialAd;
using Platform::LoadAdError;
using Platform::MobileAdsClient;
using Platform::SandboxLoad;

// A world, its ads client and the answers received. The order of the members matters: testWorld
// has to exist before world refers into it, and world before the constructor asks it for the
// client. The configuration is set before a test makes its first request.
struct ClientFixture {
    explicit ClientFixture(const AdsSandboxConfig& config = {}) : client(world.System<MobileAdsClient>()) {
        client.SetConfig(config);
    }
    // Loads an interstitial; the answer is noted with its frame and thread.
    void LoadInterstitial(const std::string& label) {
        // label is copied into the callback because the answer comes after this method has
        // returned. Frame and thread are those of the answer, not of the request.
        client.LoadInterstitialAd("unit", {}, [this, label](std::shared_ptr<InterstitialAd> ad,
                                                            std::optional<LoadAdError> error) {
            answers.push_back({label, world.GetClock().FrameCount(), std::this_thread::get_id(), std::move(ad),
                               std::move(error)});
        });
    }
    struct Answer {
        std::string label;
        int64_t frame;
        std::thread::id thread;
        std::shared_ptr<InterstitialAd> ad;
        std::optional<LoadAdError> error;
    };

    TestSupport::TestWorld testWorld;
    Engine::World& world = testWorld.world;
    MobileAdsClient& client;
    std::vector<Answer> answers;
};

TEST(MobileAdsClientTest, LatencyCountsTheRealClockWhateverTheTimeScale) {
    AdsSandboxConfig config;
    config.admob.interstitial.latency = 1.0;
    ClientFixture f(config);
    // Game time stands still, so the latency can pass only on the real clock.
    f.world.GetClock().SetTimeScale(0);
    f.world.Tick();  // frame 0 at real time 0
    f.LoadInterstitial("a");
    f.world.Tick(59);  // up to real time 59/60
    EXPECT_TRUE(f.answers.empty());
    f.world.Tick();  // frame 60: real time 1.0
    ASSERT_EQ(f.answers.size(), 1u);
    EXPECT_EQ(f.answers[0].frame, 60);
    EXPECT_TRUE(f.answers[0].ad);
}

TEST(MobileAdsClientTest, AZeroLatencyAnswerComesWithinTheFrameOnTheClientThreadInDueOrder_Thread) {
    AdsSandboxConfig config;
    config.admob.interstitial.latency = 0;
    ClientFixture f(config);
    f.world.Tick();
    f.LoadInterstitial("first");
    f.LoadInterstitial("second");
    f.world.Tick();
    ASSERT_EQ(f.answers.size(), 2u);
    EXPECT_EQ(f.answers[0].label, "first");
    EXPECT_EQ(f.answers[1].label, "second");
    // The loads were asked for between frames 0 and 1, and a latency of 0 puts the answers in
    // frame 1, not a frame later.
    EXPECT_EQ(f.answers[0].frame, 1);
    EXPECT_NE(f.answers[0].thread, std::this_thread::get_id());
    EXPECT_EQ(f.answers[0].thread, f.answers[1].thread) << "one client thread";
    // Answers handed to the main thread run at the next frame.
    int64_t ranIn = -1;
    f.client.RunOnNextFrame([&] { ranIn = f.world.GetClock().FrameCount(); });
    f.world.Tick();
    EXPECT_EQ(ranIn, 2);
}

// Free-running, answers fall due on the wall clock and run on the client
// thread while no frame runs; in due order, each once.
TEST(MobileAdsClientTest, FreeRunningAnswersComeWithoutFramesOnTheClientThread_Thread) {
    ClientFixture f;
    Platform::MobileAdsHub& hub = f.client.Hub();
    hub.RunFreeOfTheFrame();
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::string> order;
    bool onClientThread = true;
    // Builds a callback that notes its label. label is copied, since it is a parameter that ends
    // with this call; the rest is captured by reference, and the mutex guards what the callbacks
    // write on another thread than the check.
    auto note = [&](std::string label) {
        return [&, label] {
            std::lock_guard lock(mutex);
            onClientThread = onClientThread && hub.IsClientThread();
            order.push_back(label);
            done.notify_one();
        };
    };
    // Scheduled in the reverse of the due order, so the order expected below can only come from
    // the due times.
    hub.Schedule(0.04, note("late"));
    hub.Schedule(0.01, note("early"));
    hub.Schedule(0, note("now"));
    std::unique_lock lock(mutex);
    // The ten seconds are a limit for a failing run; a good one ends once the third label is
    // noted. The predicate also covers callbacks that ran before the wait began.
    ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"now", "early", "late"}));
    EXPECT_TRUE(onClientThread);
    EXPECT_EQ(f.world.GetClock().FrameCount(), -1) << "no frame ran";
    EXPECT_EQ(hub.PendingCount(), 0u);
}

TEST(MobileAdsClientTest, TheSameRequestsGiveTheSameAnswersInTheSameFrames_Concurrent) {
    auto run = [] {
        AdsSandboxConfig config;
        config.admob.interstitial.latency = 0.5;
        config.admob.interstitial.failFirst = 1;
        ClientFixture f(config);
        std::vector<std::string> trace;
        for (int i = 0; i < 120; ++i) {
            // For i above 0 the load is made after frame i - 1 and answered 30 frames later: load
            // 84 in frame 113, while load 91 would be due in frame 120 and the last frame is 119.
            // The trace holds label, frame and outcome, so a shift by a single frame shows.
            if (i % 7 == 0) f.LoadInterstitial("load " + std::to_string(i));
            f.world.Tick();
        }
        for (auto& a : f.answers)
            trace.push_back(a.label + "@" + std::to_string(a.frame) + (a.error ? " error" : " ad"));
        return trace;
    };
    auto first = run();
    EXPECT_EQ(first.size(), 13u);  // the loads of frames 0, 7 ... 84 are answered within the run
    EXPECT_EQ(first, run());
}

struct OutcomeCase {
    const char* name;
    SandboxLoad load;
    int failFirst;
    std::vector<std::optional<int>> codes;  // per load: none for an ad
    const char* message;                    // of the last error
};

TEST(MobileAdsClientTest, LoadsFailTheFirstNTimesThenFollowTheLoadRule) {
    // The failFirst errors carry the configured code 7, and then the rule takes over: "fill" gives
    // two errors and two ads, "no-fill" one error 7 and then code 3, which is not the configured
    // one, and "error" gives 7 from the start.
    const OutcomeCase cases[] = {
        {"fill", SandboxLoad::Fill, 2, {7, 7, std::nullopt, std::nullopt}, "Boom"},
        {"no-fill", SandboxLoad::NoFill, 1, {7, 3, 3}, "No fill"},
        {"error", SandboxLoad::Error, 0, {7, 7}, "Boom"},
    };
    for (const OutcomeCase& c : cases) {
        AdsSandboxConfig config;
        config.admob.interstitial.load = c.load;
        config.admob.interstitial.failFirst = c.failFirst;
        config.admob.interstitial.errorCode = 7;
        config.admob.interstitial.errorMessage = "Boom";
        config.admob.interstitial.latency = 0;
        ClientFixture f(config);
        for (size_t i = 0; i < c.codes.size(); ++i) f.LoadInterstitial("");
        f.world.Tick();
        ASSERT_EQ(f.answers.size(), c.codes.size()) << c.name;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            if (c.codes[i]) {
                ASSERT_TRUE(f.answers[i].error) << c.name << " " << i;
                EXPECT_EQ(f.answers[i].error->code, *c.codes[i]) << c.name << " " << i;
                EXPECT_FALSE(f.answers[i].ad);
            } else {
                EXPECT_FALSE(f.answers[i].error) << c.name << " " << i;
                EXPECT_TRUE(f.answers[i].ad);
            }
        }
        // The last answer of the "fill" case is an ad without a message, so the expected "Boom"
        // takes its place and the comparison holds.
        EXPECT_EQ(f.answers.back().error ? f.answers.back().error->message : "Boom", c.message) << c.name;
    }
}

TEST(MobileAdsClientTest, InitialisationReportsAfterItsLatencyOrNever) {
    for (bool complete : {true, false}) {
        AdsSandboxConfig config;
        config.admob.initialize.complete = complete;
        ClientFixture f(config);
        int64_t readyIn = -1;
        f.client.Initialize([&](const Platform::InitializationStatus&) { readyIn = f.world.GetClock().FrameCount(); });
        f.world.Tick(120);
        // The default latency of 0.5 seconds is 30 frames, so the report comes in frame 30 of the
        // 120; without completion readyIn keeps its -1.
        EXPECT_EQ(readyIn, complete ? 30 : -1);
    }
}

TEST(MobileAdsClientTest, FullScreenCreativesNameTheirNetworkAndFormatAndCloseByTheirButton) {
    AdsSandboxConfig config;
    config.admob.interstitial.latency = 0;
    ClientFixture f(config);
    f.world.GetScreen().SetSize(1080, 2400);
    f.world.GetScreen().safeArea = {0, 0, 1080, 2320};
    f.LoadInterstitial("");
    f.world.Tick();
    ASSERT_TRUE(f.answers[0].ad);
    auto ad = f.answers[0].ad;
    int closed = 0;
    auto closing = ad->OnAdFullScreenContentClosed().Connect([&] { ++closed; });
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());
    Engine::GameObject* root = f.world.Find("InterstitialAd");
    ASSERT_TRUE(root);
    auto* creative = root->GetComponent<Platform::SandboxCreative>();
    ASSERT_TRUE(creative);
    EXPECT_EQ(creative->Network(), "admob");
    EXPECT_EQ(creative->Format(), "interstitial");
    Engine::Rect full = Engine::RectTransform::Of(*root).ScreenRect();
    // The creative covers the whole screen, the strip above the safe area included, while its
    // button is held below 2320.
    EXPECT_EQ(full.width, 1080);
    EXPECT_EQ(full.height, 2400);
    Engine::GameObject* close = f.world.Find("InterstitialAd/CloseAdButton");
    ASSERT_TRUE(close);
    Engine::Rect button = Engine::RectTransform::Of(*close).ScreenRect();
    EXPECT_LE(button.y + button.height, 2320.0f) << "the close button stays in the safe area";

    close->GetComponent<Engine::Button>()->Press();
    close->GetComponent<Engine::Button>()->Press();  // a second tap closes nothing more
    f.world.Tick();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(f.world.Find("InterstitialAd"));

    // The back key closes a creative as its button does, once.
    f.LoadInterstitial("");
    f.world.Tick();
    ASSERT_TRUE(f.answers[1].ad);
    auto closingByKey = f.answers[1].ad->OnAdFullScreenContentClosed().Connect([&] { ++closed; });
    f.answers[1].ad->Show();
    f.world.Tick();
    // A key press is queued as down and up. The first one closes the creative, and the second
    // finds nothing to close: the counter shared by both ads goes from 1 to 2 and stays there.
    for (int press = 0; press < 2; ++press) {
        f.world.GetInput().QueueKey(Engine::KeyCode::Escape, true);
        f.world.GetInput().QueueKey(Engine::KeyCode::Escape, false);
        f.world.Tick(2);
    }
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(f.world.Find("InterstitialAd"));
}

TEST(MobileAdsClientTest, ABannerSitsAtTheBottomOfTheSafeAreaOnceLoadedAndFollowsShowAndHide) {
    AdsSandboxConfig config;
    config.admob.banner.latency = 0.5;
    ClientFixture f(config);
    f.world.GetScreen().SetSize(1080, 2400);
    f.world.GetScreen().safeArea = {0, 100, 1080, 2220};
    auto view = f.client.CreateBannerView("unit", Platform::AdSize::Banner, Platform::AdPosition::Bottom);
    view->LoadAd({});
    // Half a second is 30 frames: after 10 the banner is not there, after 40 it is.
    f.world.Tick(10);
    EXPECT_FALSE(f.world.Find("BannerAd")) << "not before it has loaded";
    f.world.Tick(30);
    Engine::GameObject* banner = f.world.Find("BannerAd");
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    EXPECT_EQ(banner->GetComponent<Platform::SandboxCreative>()->Format(), "banner");
    Engine::Rect rect = Engine::RectTransform::Of(*banner).ScreenRect();
    EXPECT_FLOAT_EQ(rect.y, 100);
    EXPECT_FLOAT_EQ(rect.x + rect.width / 2, 540);
    EXPECT_FLOAT_EQ(rect.height, 150);  // 50 density-independent pixels on a 1080-wide screen

    view->Hide();
    f.world.Tick();
    // Hiding keeps the object and only makes it inactive, so the same pointer serves for the check
    // after Show.
    EXPECT_FALSE(banner->ActiveInHierarchy());
    view->Show();
    f.world.Tick();
    EXPECT_TRUE(banner->ActiveInHierarchy());
    view->Destroy();
    f.world.Tick(2);
    EXPECT_FALSE(f.world.Find("BannerAd"));
}

TEST(MobileAdsClientTest, TheApplicationStateIsReportedOnTheClientThread_Thread) {
    ClientFixture f;
    std::vector<std::pair<Platform::AppState, bool>> reports;
    auto reporting = f.client.AppStateChanged().Connect([&](Platform::AppState state) {
        reports.push_back({state, f.world.IsMainThread()});
    });
    f.world.Tick();
    f.world.SetApplicationPaused(true);
    f.world.Tick();
    f.world.SetApplicationPaused(false);
    f.world.Tick();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, Platform::AppState::Background);
    EXPECT_EQ(reports[1].first, Platform::AppState::Foreground);
    // IsMainThread was asked inside the callback, so false means the report came on another
    // thread.
    EXPECT_FALSE(reports[0].second);
}

}  // namespace
