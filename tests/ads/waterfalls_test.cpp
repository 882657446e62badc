/*
 * Tests the waterfalls, which hold an ordered list of adapters and pick one for each request,
 * using fakes that record their calls. The interstitial, rewarded and app-open waterfalls share
 * the typed tests: the first loaded adapter is shown, and NotReady is the answer when there is
 * none. App-open adds an open state that blocks further requests until a result comes. The banner
 * waterfall works from loaded events instead, applying its remembered shown or hidden state to
 * each banner as it loads and later steering only the first one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "ads/app_open_ad_waterfall.h"
#include "ads/banner_ad_waterfall.h"
#include "ads/inter_ad_waterfall.h"
#include "ads/reward_ad_waterfall.h"
#include "tests/ads/fake_ads.h"

using namespace AdsTestSupport;
using Assets::Scripts::AD::MediationsByAdType::AppOpenAdWaterfall;
using Scripts::AD::BannerAdWaterfall;
using Scripts::AD::InterAdWaterfall;
using Scripts::AD::RewardAdWaterfall;

namespace {

// Pairs a waterfall with the fake that fits its adapter interface, so a typed test can take both
// from its single type parameter.
template <class TWaterfall, class TFake>
struct WaterfallKind {
    using Waterfall = TWaterfall;
    using Fake = TFake;
};

template <class Kind>
class FullScreenWaterfallTest : public ::testing::Test {};

using Kinds = ::testing::Types<WaterfallKind<InterAdWaterfall, FakeInterAd>,
                               WaterfallKind<RewardAdWaterfall, FakeRewardAd>,
                               WaterfallKind<AppOpenAdWaterfall, FakeAppOpenAd>>;
// Each TYPED_TEST of this suite runs once for every entry in Kinds, so a new full-screen waterfall
// is covered by adding its pair there.
TYPED_TEST_SUITE(FullScreenWaterfallTest, Kinds);

struct ChoiceCase {
    std::vector<bool> loaded;
    int expectedShown;  // index of the adapter shown, -1: NotReady
};

}  // namespace

TYPED_TEST(FullScreenWaterfallTest, ShowsTheFirstLoadedAdapterInOrderOfAddition) {
    const std::vector<ChoiceCase> cases = {
        {{}, -1},
        {{false}, -1},
        {{false, false}, -1},
        {{true}, 0},
        {{true, true}, 0},
        {{false, true}, 1},
        {{false, false, true}, 2},
        {{false, true, true}, 1},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        typename TypeParam::Waterfall waterfall;
        std::vector<std::shared_ptr<typename TypeParam::Fake>> ads;
        for (bool loaded : cases[c].loaded) {
            auto ad = std::make_shared<typename TypeParam::Fake>();
            ad->loaded = loaded;
            // The fake answers inside ShowAd, so the result can be checked straight after the
            // call.
            ad->immediate = AdsResult::Watched;
            ads.push_back(ad);
            waterfall.AddLastToWaterfall(ad);
        }
        // IsLoaded has to agree with what ShowAd will do: true exactly when some adapter can be
        // shown.
        EXPECT_EQ(waterfall.IsLoaded(), cases[c].expectedShown >= 0);

        std::vector<AdsResult> results;
        waterfall.ShowAd([&](AdsResult r) { results.push_back(r); });

        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], cases[c].expectedShown >= 0 ? AdsResult::Watched : AdsResult::NotReady);
        // For {false, true, true} only adapter 1 is asked and adapter 2 stays at 0 calls. With an
        // expected index of -1 no adapter matches, so the NotReady came from the waterfall itself.
        for (size_t i = 0; i < ads.size(); ++i)
            EXPECT_EQ(ads[i]->showCalls, static_cast<int>(i) == cases[c].expectedShown ? 1 : 0) << "adapter " << i;
    }
}

TYPED_TEST(FullScreenWaterfallTest, NoCallbackIsFineWithNothingLoadedAndAdaptersAreNeverAskedToLoad) {
    typename TypeParam::Waterfall waterfall;
    auto ad = std::make_shared<typename TypeParam::Fake>();
    ad->loaded = false;
    waterfall.AddLastToWaterfall(ad);
    waterfall.AddLastToWaterfall(nullptr);  // ignored, never walked
    // With nothing loaded the waterfall has a NotReady to give but nobody to give it to, so it
    // must test the callback before calling it.
    EXPECT_NO_THROW(waterfall.ShowAd(nullptr));
    EXPECT_EQ(ad->loadCalls, 0);
    // The null adapter was not stored, so a walk over the list never meets it.
    EXPECT_EQ(waterfall.Count(), 1u);
}

TEST(AppOpenAdWaterfallTest, IgnoresRequestsWhileItsAdvertisementIsOpenAndChainsCallerThenClose) {
    AppOpenAdWaterfall waterfall;
    auto ad = std::make_shared<FakeAppOpenAd>();
    waterfall.AddLastToWaterfall(ad);

    std::vector<std::string> order;
    waterfall.ShowAd([&](AdsResult r) {
        // The caller hears the result while the waterfall still counts it open.
        order.push_back(std::string("caller ") + Scripts::AD::AdsResultName(r) +
                        (waterfall.IsAppOpenClosed() ? " closed" : " open"));
    });
    // This fake has no immediate result, so the advertisement stays open until Finish is called.
    EXPECT_FALSE(waterfall.IsAppOpenClosed());

    // A second request while open: nothing at all, not even NotReady.
    bool secondCalled = false;
    waterfall.ShowAd([&](AdsResult) { secondCalled = true; });
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(ad->showCalls, 1);

    ad->Finish(AdsResult::Watched);
    EXPECT_EQ(order, (std::vector<std::string>{"caller Watched open"}));
    EXPECT_TRUE(waterfall.IsAppOpenClosed());

    // Closed again: the next request reaches the adapter.
    waterfall.ShowAd(nullptr);
    EXPECT_EQ(ad->showCalls, 2);
}

TEST(AppOpenAdWaterfallTest, ClosesAgainOnEveryResultAndWhenTheCallbackFails) {
    // The state must not depend on success. If an Error or NotReady left it open, every later
    // request would be ignored without an answer.
    for (AdsResult result : {AdsResult::Watched, AdsResult::Error, AdsResult::NotReady}) {
        AppOpenAdWaterfall waterfall;
        auto ad = std::make_shared<FakeAppOpenAd>();
        ad->immediate = result;
        waterfall.AddLastToWaterfall(ad);
        waterfall.ShowAd(nullptr);
        EXPECT_TRUE(waterfall.IsAppOpenClosed()) << Scripts::AD::AdsResultName(result);
    }
    AppOpenAdWaterfall waterfall;
    auto ad = std::make_shared<FakeAppOpenAd>();
    waterfall.AddLastToWaterfall(ad);
    waterfall.ShowAd([](AdsResult) { throw std::runtime_error("caller failed"); });
    // The exception passes through the waterfall to whoever reported the result, and the open
    // state has to be cleared on the way out.
    EXPECT_THROW(ad->Finish(AdsResult::Watched), std::runtime_error);
    EXPECT_TRUE(waterfall.IsAppOpenClosed());
}

TEST(AppOpenAdWaterfallTest, AResultAfterTheWaterfallIsGoneIsHarmless) {
    auto ad = std::make_shared<FakeAppOpenAd>();
    bool called = false;
    {
        AppOpenAdWaterfall waterfall;
        waterfall.AddLastToWaterfall(ad);
        waterfall.ShowAd([&](AdsResult) { called = true; });
    }
    // The adapter outlives the waterfall and still holds the callback it was given. That callback
    // has to reach the caller without touching the state of the destroyed waterfall.
    ad->Finish(AdsResult::Watched);
    EXPECT_TRUE(called);
}

namespace {

// Gives each test a fresh waterfall with two banners, neither of them loaded. The test keeps its
// own pointers to the fakes so that it can raise their events and read their calls.
class BannerWaterfallTest : public ::testing::Test {
protected:
    void SetUp() override {
        waterfall.AddLastToWaterfall(admob);
        waterfall.AddLastToWaterfall(quarlo);
    }
    std::shared_ptr<FakeBannerAd> admob = std::make_shared<FakeBannerAd>();
    std::shared_ptr<FakeBannerAd> quarlo = std::make_shared<FakeBannerAd>();
    BannerAdWaterfall waterfall;
};

}  // namespace

TEST_F(BannerWaterfallTest, ShownAtStartAndNothingToShowBeforeAnyLoad) {
    EXPECT_TRUE(waterfall.IsShow());
    waterfall.Show();
    // With no banner loaded, Show and Hide reach no adapter and change only the remembered state,
    // which the next check reads as hidden.
    waterfall.Hide();
    EXPECT_TRUE(admob->calls.empty());
    EXPECT_FALSE(waterfall.IsShow());
    EXPECT_EQ(waterfall.FirstLoadedBanner(), nullptr);
}

TEST_F(BannerWaterfallTest, HiddenBeforeTheFirstLoadStaysHiddenUntilShow) {
    waterfall.Hide();
    admob->RaiseLoaded();
    // The stored state is applied as an explicit hide at load time, so the banner does not flash
    // up first.
    EXPECT_EQ(admob->calls, (std::vector<std::string>{"hide"}));
    EXPECT_FALSE(admob->visible);
    waterfall.Show();
    EXPECT_TRUE(admob->visible);
}

TEST_F(BannerWaterfallTest, EachBannerFollowsTheStateAtItsLoadAndLaterCallsReachOnlyTheFirstLoaded) {
    // The second network's banner loads first, so it is the one kept.
    quarlo->RaiseLoaded();
    EXPECT_EQ(waterfall.FirstLoadedBanner(), quarlo.get());
    EXPECT_TRUE(quarlo->visible);

    waterfall.Hide();
    admob->RaiseLoaded();  // loads after HideBanner: hidden once at its load
    EXPECT_EQ(admob->calls, (std::vector<std::string>{"hide"}));
    EXPECT_EQ(waterfall.FirstLoadedBanner(), quarlo.get());

    waterfall.Show();
    waterfall.Hide();
    waterfall.Show();
    // The first "show" comes from the load itself, and the other four are the later Hide, Show,
    // Hide and Show calls in order. The other banner got just the one "hide" at its load.
    EXPECT_EQ(quarlo->calls, (std::vector<std::string>{"show", "hide", "show", "hide", "show"}));
    EXPECT_EQ(admob->calls, (std::vector<std::string>{"hide"}));
}

TEST_F(BannerWaterfallTest, EachBannerIsHeardOnceAndTheWaterfallStopsListeningWhenGone) {
    admob->RaiseLoaded();
    // The waterfall drops its subscription while handling the first load, so a refresh cannot
    // bring back a banner that was hidden since.
    EXPECT_EQ(admob->Subscribers(), 0u);
    admob->RaiseLoaded();  // a refresh: not heard again
    EXPECT_EQ(admob->calls, (std::vector<std::string>{"show"}));

    {
        BannerAdWaterfall other;
        other.AddLastToWaterfall(quarlo);
        // One subscription belongs to the fixture's waterfall and one to this one.
        EXPECT_EQ(quarlo->Subscribers(), 2u);
    }
    EXPECT_EQ(quarlo->Subscribers(), 1u);  // the destroyed waterfall unsubscribed
    quarlo->RaiseLoaded();
    // A single "show" proves that only the fixture's waterfall was still listening.
    EXPECT_EQ(quarlo->calls, (std::vector<std::string>{"show"}));
}

TEST(BannerWaterfallThreadTest, ALoadReportedOnAClientThreadNeverLeavesTheBannerOutOfStepWithTheLastCall) {
    // The interleaving differs from run to run, so many rounds are needed for the load to fall
    // before, between and after the calls.
    for (int round = 0; round < 200; ++round) {
        BannerAdWaterfall waterfall;
        auto banner = std::make_shared<FakeBannerAd>();
        waterfall.AddLastToWaterfall(banner);
        std::thread client([&] { banner->RaiseLoaded(); });
        // Even steps hide and odd steps show, giving the load a state that keeps changing while it
        // arrives.
        for (int i = 0; i < 20; ++i) (i % 2 ? waterfall.Show() : waterfall.Hide());
        // The final call alternates between rounds, so a banner stuck in either state would be
        // caught.
        bool wantShown = round % 2 == 0;
        wantShown ? waterfall.Show() : waterfall.Hide();
        // The join must come before the checks: it guarantees that the load has been handled and
        // makes the other thread's writes visible here.
        client.join();
        // Whichever came first, the banner on screen matches the last call.
        ASSERT_EQ(waterfall.FirstLoadedBanner(), banner.get());
        ASSERT_EQ(banner->visible, wantShown) << "round " << round;
    }
}
