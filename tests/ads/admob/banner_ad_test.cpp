/*
 * Checks the banner adapter together with the waterfall that decides whether its banner is
 * visible. The adapter loads a view and raises a loaded event, on which the waterfall's latest
 * Show or Hide takes effect; a failed load leads to a new view after a wait. The waterfall and the
 * event handler have to be connected before initialisation, which starts the first load. The
 * loaded event arrives on the client's thread, while the tests show and hide from the main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ads/admob/banner_ad.h"
#include "ads/banner_ad_waterfall.h"
#include "platform/mobile_ads_banner_view.h"
#include "tests/ads/admob/admob_fixture.h"

namespace {

using namespace AdmobTestSupport;
using Platform::SandboxLoad;
using Scripts::AD::BannerAdWaterfall;

// The last two parameters matter only when a load fails. With failFirst = 1 and Fill, the first
// load fails and the next one fills.
AdsSandboxConfig BannerOnly(SandboxLoad load = SandboxLoad::Fill, int failFirst = 0, int errorCode = 0) {
    AdsSandboxConfig config;
    config.admob.appOpen.load = config.admob.interstitial.load = config.admob.rewarded.load = SandboxLoad::NoFill;
    config.admob.banner.load = load;
    config.admob.banner.failFirst = failFirst;
    config.admob.banner.errorCode = errorCode;
    config.admob.banner.errorMessage = "Banner broke";
    return config;
}

// The banner adapter behind the facade's banner waterfall, as the start-up
// puts it.
struct BannerFixture : AdmobFixture {
    explicit BannerFixture(const AdsSandboxConfig& config) : AdmobFixture(config) {}
    // The order is fixed: Build() creates the banner, then the handler and the waterfall attach,
    // and only then does Initialize() lead to a load, so neither can miss the first event. The
    // waterfall exists before this call, so a test can hide it beforehand.
    void StartWithWaterfall(bool isTest = true, AdmobKeys keys = OwnKeys()) {
        Build(isTest, std::move(keys));
        loadedConnection = banner().OnLoadedEvent().Connect([this](Scripts::AD::AdsInterfaces::IBannerAd&) {
            ++loadedEvents;
            loadedOnMainThread = world.IsMainThread();
        });
        waterfall.AddLastToWaterfall(controller->BannerAd);
        controller->Initialize();
        // The outcome is not checked here; if initialisation fails, the request checks of the
        // tests fail instead.
        RunUntil([&] { return controller->IsInitialized(); }, 5);
        // Gives the first request time to go out, as tests read the request list straight after
        // this call.
        Tick(2);
    }
    Scripts::AD::Admob::BannerAd& banner() { return *controller->BannerAd; }

    // A member of the derived struct, so it is destroyed before the base that holds the
    // controller.
    BannerAdWaterfall waterfall;
    int loadedEvents = 0;
    // Atomic because the handler writes it on the client's thread. It starts as true, so a false
    // can only come from the handler.
    std::atomic<bool> loadedOnMainThread{true};
    Engine::Connection loadedConnection;  // last: it goes before what its handler writes
};

TEST(AdmobBannerAdTest, LoadsAStandardBannerAtTheBottomWithTheTestUnitAndShowsItByTheWaterfallsState) {
    for (bool hideFirst : {false, true}) {
        BannerFixture f(BannerOnly());
        // Nothing has been added to the waterfall yet; the hidden state must still apply to the
        // banner that joins later.
        if (hideFirst) f.waterfall.Hide();
        f.StartWithWaterfall();
        auto requests = f.Requests(AdFormat::Banner);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].adUnitId, "ca-app-pub-3940256099942544/6300978111");
        auto view = f.banner().CurrentView();
        // The view exists as soon as the load is requested, before any answer has come.
        ASSERT_TRUE(view);
        EXPECT_EQ(view->Size(), Platform::AdSize::Banner);
        EXPECT_EQ(view->Position(), Platform::AdPosition::Bottom);

        f.RunSeconds(1.1);
        EXPECT_EQ(f.loadedEvents, 1);
        EXPECT_EQ(f.waterfall.FirstLoadedBanner(), &f.banner());
        EXPECT_EQ(f.OnScreen("BannerAd"), !hideFirst) << (hideFirst ? "hidden first" : "shown");
    }
}

TEST(AdmobBannerAdTest, HideThenShowShowsTheSameViewWithoutANewLoad) {
    BannerFixture f(BannerOnly());
    f.StartWithWaterfall();
    f.RunSeconds(1.1);
    auto view = f.banner().CurrentView();
    f.waterfall.Hide();
    f.Tick();
    EXPECT_FALSE(f.OnScreen("BannerAd"));
    f.waterfall.Show();
    f.Tick();
    EXPECT_TRUE(f.OnScreen("BannerAd"));
    // The same view and a single request prove that hiding keeps the loaded banner instead of
    // discarding it.
    EXPECT_EQ(f.banner().CurrentView(), view);
    EXPECT_EQ(f.Requests(AdFormat::Banner).size(), 1u);
}

TEST(AdmobBannerAdTest, ASuccessfulRefreshRaisesNothingAndAFailedOneReplacesTheView) {
    BannerFixture f(BannerOnly());
    f.StartWithWaterfall();
    f.RunSeconds(1.1);
    auto first = f.banner().CurrentView();
    f.client.RefreshBanners();
    f.RunSeconds(1.1);
    EXPECT_EQ(f.loadedEvents, 1) << "a refresh is not a first load";
    EXPECT_EQ(f.banner().CurrentView(), first);

    // Every load now fails, including a refresh of the view that is already loaded.
    f.client.SetConfig(BannerOnly(SandboxLoad::Error, 0, 1));
    f.client.RefreshBanners();
    f.RunSeconds(1.1);
    EXPECT_EQ(f.log.Count("Admob banner ad LoadAdError message is Banner broke"), 1);
    EXPECT_EQ(f.banner().CurrentView(), first) << "replaced only after the wait";
    // Switched back to filling while the 2 second wait is still running, so that the replacement
    // view can load.
    f.client.SetConfig(BannerOnly());
    f.RunSeconds(2.1);
    auto second = f.banner().CurrentView();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The old view is kept in first, which makes it possible to ask whether the adapter destroyed
    // it.
    EXPECT_TRUE(first->IsDestroyed());
    f.RunSeconds(1.1);
    EXPECT_EQ(f.loadedEvents, 2) << "the new view's first load";
}

TEST(AdmobBannerAdTest, AFailedFirstLoadIsRetriedWithANewViewThatTheWaterfallThenShowsOrHides) {
    struct Case {
        const char* name;
        bool hidden;
    };
    for (Case c : {Case{"shown", false}, Case{"hidden", true}}) {
        // The first load fails at about 1 second, the retry goes out at about 3 and fills at about
        // 4. The three runs below end at about 1.1, 3.2 and 4.3 seconds, one just after each of
        // these.
        BannerFixture f(BannerOnly(SandboxLoad::Fill, 1, 0));
        if (c.hidden) f.waterfall.Hide();
        f.StartWithWaterfall();
        auto first = f.banner().CurrentView();
        f.RunSeconds(1.1);
        EXPECT_EQ(f.log.Count("Admob banner ad LoadAdError message is Banner broke"), 1) << c.name;
        EXPECT_EQ(f.loadedEvents, 0);
        f.RunSeconds(2.1);
        auto requests = f.Requests(AdFormat::Banner);
        ASSERT_EQ(requests.size(), 2u) << c.name;
        EXPECT_GE(requests[1].time - requests[0].time, 1.0 + 2.0 - 1e-9) << "latency, then the 2 second wait";
        EXPECT_NE(f.banner().CurrentView(), first);
        f.RunSeconds(1.1);
        EXPECT_EQ(f.loadedEvents, 1) << c.name;
        EXPECT_EQ(f.OnScreen("BannerAd"), !c.hidden) << c.name;
    }
}

TEST(AdmobBannerAdTest, NoFillLogsOnceAndStopsBannerLoadingForTheRun) {
    BannerFixture f(BannerOnly(SandboxLoad::NoFill));
    f.StartWithWaterfall();
    f.RunSeconds(20);
    // After a no-fill even an explicit load is ignored, so the count below stays at one.
    f.banner().LoadAd();
    f.RunSeconds(5);
    EXPECT_EQ(f.Requests(AdFormat::Banner).size(), 1u);
    EXPECT_EQ(f.log.Count("Admob banner ad LoadAdError message is No fill"), 1);
    EXPECT_EQ(f.loadedEvents, 0);
    EXPECT_FALSE(f.Find("BannerAd"));
}

TEST(AdmobBannerAdTest, RequestsNothingBeforeInitialisationOrWithAnEmptyId) {
    {
        BannerFixture f(BannerOnly());
        // No Initialize() follows, so the explicit load must create neither a request nor a view.
        f.Build();
        f.banner().LoadAd();
        f.RunSeconds(2);
        EXPECT_TRUE(f.Requests(AdFormat::Banner).empty());
        EXPECT_FALSE(f.banner().CurrentView());
    }
    {
        BannerFixture f(BannerOnly());
        AdmobKeys keys = OwnKeys();
        keys.BannerAdId = "";
        // Test mode has to be off: with it on, the test unit would replace the empty id and the
        // banner would load.
        f.StartWithWaterfall(false, keys);
        f.RunSeconds(2);
        EXPECT_TRUE(f.Requests(AdFormat::Banner).empty());
        EXPECT_EQ(f.waterfall.FirstLoadedBanner(), nullptr);
    }
}

// The loaded event comes where the client reports the load: on its thread.
TEST(AdmobBannerAdTest, LoadedEventArrivesOnTheClientThreadAndTheWaterfallStaysConsistent_Thread) {
    BannerFixture f(BannerOnly());
    f.StartWithWaterfall();
    // Show and Hide from the main thread while the load is answered.
    for (int i = 0; i < 70; ++i) {
        // Seventy frames at 60 a second are about 1.17 seconds, so the answer, due after about 1
        // second, lands amid the switching. The last pass, i = 69, hides, so the Show after the
        // loop is a real change.
        if (i % 2) f.waterfall.Hide();
        else f.waterfall.Show();
        f.Tick();
    }
    EXPECT_EQ(f.loadedEvents, 1);
    EXPECT_FALSE(f.loadedOnMainThread);
    f.waterfall.Show();
    f.Tick();
    EXPECT_TRUE(f.OnScreen("BannerAd"));
    f.waterfall.Hide();
    f.Tick();
    EXPECT_FALSE(f.OnScreen("BannerAd"));
}

}  // namespace
