/*
 * Drives the Quarlo ads client in a ticking world and checks initialisation, loading, full-screen
 * shows and banners against staged sandbox settings. A typical test builds the fixture from a
 * config, initialises, loads and shows, with frames run in between so that answers can arrive.
 * Loads and shows report to a Journal, banners to a BannerProbe; both turn callbacks into text
 * lines, so one comparison can check content, order and number together. The order of calls
 * matters: a show needs a finished load, and a load needs a finished initialisation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/platform/quarlo_fixture.h"

namespace {

using Platform::QuarloAdsClient;
using Platform::QuarloSandboxConfig;
using Platform::QuarloShowCompletionState;
using Platform::SandboxLoad;
using Platform::SandboxShow;
using QuarloTestSupport::QuarloFixture;

// The expected lines spell the ids out, as in "loaded Interstitial_Android", so a changed constant
// shows up as a failing row.
const std::string INTER = QuarloAdsClient::INTERSTITIAL_PLACEMENT;
const std::string REWARDED = QuarloAdsClient::REWARDED_PLACEMENT;

// Every notification the client gives, one line each, with the frame it came in.
struct Journal : Platform::IQuarloInitializationListener,
                 Platform::IQuarloLoadListener,
                 Platform::IQuarloShowListener {
    explicit Journal(Engine::World& world) : world(world) {}

    void OnInitializationComplete() override { Note("init complete"); }
    // Failures are written kind first, then message: "no-fill No fill" is the kind no-fill with
    // the message "No fill".
    void OnInitializationFailed(const std::string& error, const std::string& message) override {
        Note("init failed " + error + " " + message);
    }
    void OnQuarloAdsAdLoaded(const std::string& placementId) override { Note("loaded " + placementId); }
    void OnQuarloAdsFailedToLoad(const std::string& placementId, const std::string& error,
                                 const std::string& message) override {
        Note("load failed " + placementId + " " + error + " " + message);
    }
    void OnQuarloAdsShowStart(const std::string& placementId) override { Note("show start " + placementId); }
    void OnQuarloAdsShowClick(const std::string& placementId) override { Note("click " + placementId); }
    void OnQuarloAdsShowComplete(const std::string& placementId, QuarloShowCompletionState state) override {
        Note("show complete " + placementId + " " + Platform::QuarloCompletionName(state));
    }
    void OnQuarloAdsShowFailure(const std::string& placementId, const std::string& error,
                                const std::string& message) override {
        Note("show failed " + placementId + " " + error + " " + message);
    }

    // Adds to lines and frames together, so one index fits both. Every listener method ends here,
    // which makes this the one place to check the thread of the callbacks.
    void Note(const std::string& line) {
        lines.push_back(line);
        frames.push_back(world.GetClock().FrameCount());
        EXPECT_TRUE(world.IsMainThread()) << line;
    }
    // The placeholder keeps back() from being called on an empty vector and makes a missing
    // callback readable in the failure text.
    std::string Last() const { return lines.empty() ? "<none>" : lines.back(); }

    Engine::World& world;
    std::vector<std::string> lines;
    std::vector<int64_t> frames;
};

struct InitCase {
    const char* name;
    std::string gameId;
    bool fails;
    std::string expected;
    bool initialized;
};

TEST(QuarloAdsClientTest, InitialisationAnswersOnceAfterItsLatency) {
    const InitCase cases[] = {
        {"completes", "1234567", false, "init complete", true},
        {"staged failure", "1234567", true, "init failed invalid-argument Bad game", false},
        {"no game id", "", false, "init failed invalid-argument Game id is empty", false},
    };
    for (const InitCase& c : cases) {
        QuarloSandboxConfig config;
        config.initialize.latency = 0.5;
        config.initialize.fails = c.fails;
        config.initialize.error = "invalid-argument";
        config.initialize.message = "Bad game";
        QuarloFixture f(config);
        auto journal = std::make_shared<Journal>(f.world);
        f.client.Initialize(c.gameId, true, journal);
        EXPECT_TRUE(f.client.IsTestMode());
        // Stops one frame short of the latency: 0.5 s is 30 frames, so about 29 pass in silence.
        // Three more ticks cross the limit and leave room for a second answer, which comparing the
        // whole vector would catch.
        f.RunSeconds(0.5 - 1.0 / 60);
        EXPECT_TRUE(journal->lines.empty()) << c.name;
        f.Tick(3);
        EXPECT_EQ(journal->lines, std::vector<std::string>{c.expected}) << c.name;
        EXPECT_EQ(f.client.IsInitialized(), c.initialized) << c.name;
    }
}

struct LoadCase {
    const char* name;
    std::string placement;
    SandboxLoad load;
    double latency;
    std::string expected;
};

TEST(QuarloAdsClientTest, LoadsAnswerPerPlacementAsTheFileSays) {
    const LoadCase cases[] = {
        {"fill", INTER, SandboxLoad::Fill, 1.0, "loaded Interstitial_Android"},
        {"no fill", REWARDED, SandboxLoad::NoFill, 1.0, "load failed Rewarded_Android no-fill No fill"},
        {"error kind and message", INTER, SandboxLoad::Error, 0.25, "load failed Interstitial_Android internal Boom"},
        {"latency 0", REWARDED, SandboxLoad::Fill, 0, "loaded Rewarded_Android"},
        {"unknown placement", "Video_Android", SandboxLoad::Fill, 0,
         "load failed Video_Android invalid-argument Placement Video_Android not found"},
    };
    for (const LoadCase& c : cases) {
        QuarloSandboxConfig config;
        // Both formats get the same settings, so a row selects its format by placement alone. The
        // no-fill row expects "no-fill No fill" although an error kind and message are set here;
        // those appear in the SandboxLoad::Error row.
        for (auto* format : {&config.interstitial, &config.rewarded}) {
            format->load = c.load;
            format->latency = c.latency;
            format->error = "internal";
            format->errorMessage = "Boom";
        }
        QuarloFixture f(config);
        f.Initialize();
        auto journal = std::make_shared<Journal>(f.world);
        int64_t asked = f.world.GetClock().FrameCount();
        f.client.Load(c.placement, journal);
        // The answer comes in the frame where its latency has passed; asked
        // between frames, a latency of 0 answers in the next one.
        int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(c.latency * 60 - 1e-6)));
        // At 0.25 s, frames is 15: 14 ticks must stay silent and the next one answers. At latency
        // 0 the ceiling gives 0 and max lifts it to 1, so no tick runs here. The 1e-6 keeps a
        // rounding error such as 60.0000001 from becoming 61 frames.
        f.Tick(static_cast<int>(frames) - 1);
        EXPECT_TRUE(journal->lines.empty()) << c.name;
        f.Tick();
        ASSERT_EQ(journal->lines, std::vector<std::string>{c.expected}) << c.name;
        EXPECT_EQ(journal->frames[0] - asked, frames) << c.name;
    }
}

// The client is not initialised here. Both calls are answered through the listener with the same
// kind and message, in the order they were made, and the refused show creates no object.
TEST(QuarloAdsClientTest, NothingLoadsOrShowsBeforeInitialisation) {
    QuarloFixture f;
    auto journal = std::make_shared<Journal>(f.world);
    f.client.Load(INTER, journal);
    f.client.Show(INTER, journal);
    f.Tick();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{
                                  "load failed Interstitial_Android not-initialized Quarlo Ads is not initialized",
                                  "show failed Interstitial_Android not-initialized Quarlo Ads is not initialized"}));
    EXPECT_FALSE(f.Find("InterstitialAd"));
}

struct ShowCase {
    const char* name;
    std::string placement;
    bool completed;
    std::string root;
    std::string creative;
    std::string complete;
    bool byBackKey = false;  // closed by the back key instead of CloseAdButton
};

// The completion state follows the config, not the way of closing: the rewarded ad reports skipped
// both by button and by back key. Each row runs load, show, wait, close and a second show with one
// journal, so Last() gives the latest step.
TEST(QuarloAdsClientTest, AShownCreativeReportsItsCompletionStateWhenClosed) {
    const ShowCase cases[] = {
        {"interstitial, completed", INTER, true, "InterstitialAd", "quarlo interstitial",
         "show complete Interstitial_Android completed"},
        {"rewarded, skipped", REWARDED, false, "RewardedAd", "quarlo rewarded",
         "show complete Rewarded_Android skipped"},
        {"interstitial, back key", INTER, true, "InterstitialAd", "quarlo interstitial",
         "show complete Interstitial_Android completed", true},
        {"rewarded, back key", REWARDED, false, "RewardedAd", "quarlo rewarded",
         "show complete Rewarded_Android skipped", true},
    };
    for (const ShowCase& c : cases) {
        QuarloSandboxConfig config;
        config.interstitial.completed = config.rewarded.completed = c.completed;
        QuarloFixture f(config);
        f.Initialize();
        auto journal = std::make_shared<Journal>(f.world);
        f.client.Load(c.placement, journal);
        f.RunSeconds(1.0);
        f.client.Show(c.placement, journal);
        // No tick lies between Show and this check, so the creative must exist as soon as Show
        // returns. The start callback is read later, after frames have run.
        EXPECT_EQ(f.CreativeOf(c.root), c.creative) << c.name;
        EXPECT_TRUE(f.OnScreen("CloseAdButton")) << c.name;
        f.RunSeconds(10);  // no auto-close: it waits for the button
        EXPECT_EQ(journal->Last(), "show start " + c.placement) << c.name;
        if (c.byBackKey) {
            f.world.GetInput().QueueKey(Engine::KeyCode::Escape, true);
            f.world.GetInput().QueueKey(Engine::KeyCode::Escape, false);
            f.Tick();
        } else {
            ASSERT_TRUE(f.Press("CloseAdButton"));
        }
        f.Tick();
        EXPECT_FALSE(f.Find(c.root)) << c.name;
        EXPECT_EQ(journal->Last(), c.complete) << c.name;
        // A loaded advertisement shows once.
        f.client.Show(c.placement, journal);
        f.Tick();
        EXPECT_EQ(journal->Last(), "show failed " + c.placement + " not-ready Placement " + c.placement +
                                       " is not ready")
            << c.name;
        EXPECT_FALSE(f.Find(c.root)) << c.name;
    }
}

TEST(QuarloAdsClientTest, TheRewardedCreativeHasNoRewardTimer) {
    QuarloFixture f;
    f.Initialize();
    auto journal = std::make_shared<Journal>(f.world);
    f.client.Load(REWARDED, journal);
    f.RunSeconds(1.0);
    f.client.Show(REWARDED, journal);
    // Time for a countdown to have changed the label; the text must still be the fixed sentence,
    // and no callback may have followed the start.
    f.RunSeconds(4);
    Engine::GameObject* label = f.Find("RewardedAd/Card/RewardStrip/RewardCountdownText");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<Engine::Text>()->GetText(), "Reward when the ad completes");
    EXPECT_EQ(journal->Last(), "show start Rewarded_Android");
}

TEST(QuarloAdsClientTest, AutoCloseEndsTheShowByItself) {
    QuarloSandboxConfig config;
    config.interstitial.autoClose = 2.0;
    QuarloFixture f(config);
    f.Initialize();
    auto journal = std::make_shared<Journal>(f.world);
    f.client.Load(INTER, journal);
    f.RunSeconds(1.0);
    f.client.Show(INTER, journal);
    // Brackets the closing: after about 119 frames the creative must still stand, and two ticks
    // later it must be gone, so it may close at frame 120 or 121.
    f.RunSeconds(2.0 - 1.0 / 60);
    EXPECT_TRUE(f.Find("InterstitialAd"));
    f.Tick(2);
    EXPECT_FALSE(f.Find("InterstitialAd"));
    EXPECT_EQ(journal->Last(), "show complete Interstitial_Android completed");
}

TEST(QuarloAdsClientTest, ShowFailuresCarryTheirKindAndPutNothingOnScreen) {
    // A staged display failure.
    {
        QuarloSandboxConfig config;
        // Just the show is staged to fail. The load keeps its default and fills, so a missing ad
        // is not the cause of the failure below.
        config.rewarded.show = SandboxShow::Fail;
        config.rewarded.showError = "video-player";
        config.rewarded.showMessage = "Player broke";
        QuarloFixture f(config);
        f.Initialize();
        auto journal = std::make_shared<Journal>(f.world);
        f.client.Load(REWARDED, journal);
        f.RunSeconds(1.0);
        f.client.Show(REWARDED, journal);
        EXPECT_FALSE(f.Find("RewardedAd"));
        f.Tick();
        EXPECT_EQ(journal->Last(), "show failed Rewarded_Android video-player Player broke");
    }
    // One creative at a time.
    {
        QuarloFixture f;
        f.Initialize();
        auto journal = std::make_shared<Journal>(f.world);
        f.client.Load(INTER, journal);
        // Both placements are loaded, so the second show is refused because of the creative on
        // screen and not for want of a load.
        f.client.Load(REWARDED, journal);
        f.RunSeconds(1.0);
        f.client.Show(INTER, journal);
        f.client.Show(REWARDED, journal);
        f.Tick();
        EXPECT_EQ(journal->Last(), "show failed Rewarded_Android already-showing Another advertisement is on screen");
        EXPECT_FALSE(f.Find("RewardedAd"));
        EXPECT_TRUE(f.Find("InterstitialAd"));
    }
}

TEST(QuarloAdsClientTest, ACreativeOutlivesItsListener) {
    QuarloFixture f;
    f.Initialize();
    auto journal = std::make_shared<Journal>(f.world);
    f.client.Load(INTER, journal);
    f.RunSeconds(1.0);
    f.client.Show(INTER, journal);
    // Watches the journal without keeping it alive. Once the test's own pointer is reset, just the
    // client could still hold it, and by the end neither the load nor the finished show may do so.
    std::weak_ptr<Journal> weak = journal;
    journal.reset();
    f.RunSeconds(1);
    EXPECT_TRUE(f.OnScreen("InterstitialAd"));
    ASSERT_TRUE(f.Press("CloseAdButton"));
    f.Tick(2);
    EXPECT_FALSE(f.Find("InterstitialAd"));
    EXPECT_TRUE(weak.expired());
}

// The banner's callbacks, in order.
struct BannerProbe {
    // Gives the loaded callback first, the error callback second. Both capture this, so the probe
    // must stay in place and alive until neither can run any more.
    Platform::QuarloBannerLoadOptions Options() {
        return {[this] { events.push_back("loaded"); },
                [this](const std::string& message) { events.push_back("error " + message); }};
    }
    std::vector<std::string> events;
};

TEST(QuarloAdsClientTest, TheBannerShowsAtTheBottomCentreAndHidesWithoutAReload) {
    QuarloFixture f;
    f.Initialize();
    BannerProbe probe;
    f.client.SetBannerPosition(Platform::QuarloBannerPosition::BottomCenter);
    f.client.LoadBanner(QuarloAdsClient::BANNER_PLACEMENT, probe.Options());
    f.RunSeconds(1.0);
    EXPECT_EQ(probe.events, std::vector<std::string>{"loaded"});
    EXPECT_FALSE(f.client.IsBannerOnScreen()) << "a loaded banner waits for ShowBanner";

    f.client.ShowBanner(QuarloAdsClient::BANNER_PLACEMENT);
    ASSERT_TRUE(f.client.IsBannerOnScreen());
    EXPECT_EQ(f.CreativeOf("BannerAd"), "quarlo banner");
    Engine::RectTransform& rect = Engine::RectTransform::Of(*f.Find("BannerAd"));
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0);
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0.5f);

    // Passing false takes the banner off the screen but keeps its load: the next ShowBanner works
    // with the request count still at 1. With true, further down, the load is gone and ShowBanner
    // puts nothing up.
    f.client.HideBanner(false);
    EXPECT_FALSE(f.client.IsBannerOnScreen());
    f.client.ShowBanner(QuarloAdsClient::BANNER_PLACEMENT);
    EXPECT_TRUE(f.client.IsBannerOnScreen());
    EXPECT_EQ(f.CountRequests("load_banner"), 1u);

    // Destroyed: showing it again takes a new load.
    f.client.HideBanner(true);
    f.Tick();
    f.client.ShowBanner(QuarloAdsClient::BANNER_PLACEMENT);
    EXPECT_FALSE(f.client.IsBannerOnScreen());
    EXPECT_FALSE(f.Find("BannerAd"));
}

struct BannerFailureCase {
    const char* name;
    SandboxLoad load;
    bool initialize;
    std::string expected;
};

// The banner's error callback gets a message alone, with no error kind, unlike the load listener.
TEST(QuarloAdsClientTest, ABannerThatCannotLoadCallsItsErrorCallbackWithTheMessage) {
    const BannerFailureCase cases[] = {
        {"no fill", SandboxLoad::NoFill, true, "error No fill"},
        {"error", SandboxLoad::Error, true, "error Banner broke"},
        {"not initialised", SandboxLoad::Fill, false, "error Quarlo Ads is not initialized"},
    };
    for (const BannerFailureCase& c : cases) {
        QuarloSandboxConfig config;
        config.banner.load = c.load;
        config.banner.errorMessage = "Banner broke";
        QuarloFixture f(config);
        // The row that skips this has load set to Fill, so the missing initialisation is its only
        // reason to fail.
        if (c.initialize) f.Initialize();
        BannerProbe probe;
        f.client.LoadBanner(QuarloAdsClient::BANNER_PLACEMENT, probe.Options());
        // Called with no frame run since LoadBanner. A load that fails must leave no banner
        // behind, even with a show already asked for.
        f.client.ShowBanner(QuarloAdsClient::BANNER_PLACEMENT);
        f.RunSeconds(1.0);
        // The whole vector is compared, so a loaded event or a second error would fail the row
        // too.
        EXPECT_EQ(probe.events, std::vector<std::string>{c.expected}) << c.name;
        EXPECT_FALSE(f.Find("BannerAd")) << c.name;
    }
}

}  // namespace
