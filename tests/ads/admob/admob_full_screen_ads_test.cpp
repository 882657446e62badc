/*
 * Runs one set of full-screen advertisement cases against the app-open, interstitial and rewarded
 * adapters, then checks what differs when an advertisement closes. A table of small functions
 * hides which adapter is under test, so the shared cases name no format. Each case stages the
 * sandbox, starts a fixture, advances frames, and compares the recorded requests, log lines and
 * callback results. The fixture must be started before anything loads, and results that come from
 * the client need further frames before they reach the callback.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/admob/app_open_ad_controller.h"
#include "ads/admob/inter_ad.h"
#include "ads/admob/reward_ad.h"
#include "tests/ads/admob/admob_fixture.h"

namespace {

using namespace AdmobTestSupport;
using Platform::AdmobFullScreenConfig;
using Platform::SandboxLoad;
using Platform::SandboxShow;
using Scripts::AD::AdsCallback;

// The three full-screen adapters behind one set of cases.
struct FormatCase {
    // Ends up in the generated test names, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    AdFormat format;
    // Returns a reference into the config passed in, so a stage edits that config in place; the
    // reference is valid only as long as the config is.
    AdmobFullScreenConfig& (*section)(AdsSandboxConfig&);
    // The wrappers take the controller at call time because every test builds its own fixture; the
    // table itself holds no advertisement.
    std::function<void(AdmobController&, AdsCallback)> show;
    std::function<bool(AdmobController&)> isLoaded;
    std::function<void(AdmobController&)> load;
    const char* creative;
    // Tests append the staged message to this prefix and count the result in the log, so the
    // trailing space matters.
    const char* loadErrorText;
    std::string testId;
    // Must equal what OwnKeys() supplies for the same format.
    std::string ownId;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormatCase.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

// A retry's request comes its wait after the failure, plus the few frames of
// the hand-overs to the main thread.
void ExpectWait(double gap, double wait, const std::string& what) {
    // The tiny allowance absorbs rounding from subtracting two clock times; a retry that is really
    // early still fails.
    EXPECT_GE(gap, wait - 1e-9) << what;
    // Four frames of 1/60 second are about 0.067 s, so a wait of 2 accepts gaps up to about 2.067
    // s.
    EXPECT_LE(gap, wait + 4.0 / 60) << what;
}

// The order counts: the closing suite below picks entries 0 and 1 by index, and they must remain
// the two formats without a reward.
std::vector<FormatCase> Formats() {
    return {
        {"AppOpen", AdFormat::AppOpen, [](AdsSandboxConfig& c) -> AdmobFullScreenConfig& { return c.admob.appOpen; },
         [](AdmobController& a, AdsCallback cb) { a.AppOpenAd->ShowAd(std::move(cb)); },
         [](AdmobController& a) { return a.AppOpenAd->IsLoaded(); }, [](AdmobController& a) { a.AppOpenAd->LoadAd(); },
         "AppOpenAd", "Admob app open ad LoadAdError message is ", "ca-app-pub-3940256099942544/9257395921",
         "own-app-open"},
        {"Interstitial", AdFormat::Interstitial,
         [](AdsSandboxConfig& c) -> AdmobFullScreenConfig& { return c.admob.interstitial; },
         [](AdmobController& a, AdsCallback cb) { a.InterAd->ShowAd(std::move(cb)); },
         [](AdmobController& a) { return a.InterAd->IsLoaded(); }, [](AdmobController& a) { a.InterAd->LoadAd(); },
         "InterstitialAd", "Admob inter ad LoadAdError message is ", "ca-app-pub-3940256099942544/1033173712",
         "own-interstitial"},
        {"Rewarded", AdFormat::Rewarded, [](AdsSandboxConfig& c) -> AdmobFullScreenConfig& { return c.admob.rewarded; },
         [](AdmobController& a, AdsCallback cb) { a.RewardAd->ShowAd(std::move(cb)); },
         [](AdmobController& a) { return a.RewardAd->IsLoaded(); }, [](AdmobController& a) { a.RewardAd->LoadAd(); },
         "RewardedAd", "Admob reward ad LoadAdError message is ", "ca-app-pub-3940256099942544/5224354917",
         "own-rewarded"},
    };
}

class AdmobFullScreenAdTest : public ::testing::TestWithParam<FormatCase> {
protected:
    // The sandbox with every format off (no fill) but the one under test.
    AdsSandboxConfig Staged(const std::function<void(AdmobFullScreenConfig&)>& stage = {}) {
        AdsSandboxConfig config;
        // The banner has no entry in Formats(), so the loop below would leave it loading.
        config.admob.banner.load = SandboxLoad::NoFill;
        for (auto& other : Formats())
            if (other.format != GetParam().format) other.section(config).load = SandboxLoad::NoFill;
        // Runs last and receives only the section under test; without a stage that section keeps
        // the sandbox defaults.
        if (stage) stage(GetParam().section(config));
        return config;
    }
    const FormatCase& Case() const { return GetParam(); }
};

TEST_P(AdmobFullScreenAdTest, UsesTheTestUnitsInTestModeAndTheOwnIdsOtherwise) {
    for (bool isTest : {true, false}) {
        // A fresh fixture for each mode keeps the request count at one; a shared one would carry
        // over the first mode's request.
        AdmobFixture f(Staged());
        f.Start(isTest);
        auto requests = f.Requests(Case().format);
        ASSERT_EQ(requests.size(), 1u) << (isTest ? "test" : "own");
        EXPECT_EQ(requests[0].adUnitId, isTest ? Case().testId : Case().ownId);
        // The settings stay in place in test mode.
        EXPECT_EQ(f.controller->Parameters.Keys(), OwnKeys());
    }
}

TEST_P(AdmobFullScreenAdTest, RequestsNothingBeforeInitialisationWithAnEmptyIdOrWhileLoading) {
    {
        AdmobFixture f(Staged());
        AdmobController& admob = f.Build();
        // Build() without Start() leaves the controller uninitialised. The empty list after three
        // seconds also shows that the early call is not queued for later.
        Case().load(admob);
        f.RunSeconds(3);
        EXPECT_TRUE(f.Requests(Case().format).empty()) << "not initialised";
    }
    {
        AdmobFixture f(Staged());
        AdmobKeys keys = OwnKeys();
        // All three ids are emptied so that the block holds for whichever format is the parameter.
        keys.AppOpenAdId = keys.InterstitialAdId = keys.RewardedAdId = "";
        f.Start(false, keys);
        f.RunSeconds(3);
        EXPECT_TRUE(f.Requests(Case().format).empty()) << "empty id";
        EXPECT_FALSE(Case().isLoaded(*f.controller));
    }
    {
        AdmobFixture f(Staged());
        AdmobController& admob = f.Start();
        Case().load(admob);  // the first load is still outstanding
        Case().load(admob);
        EXPECT_EQ(f.Requests(Case().format).size(), 1u) << "while loading";
        f.RunSeconds(1.1);
        EXPECT_TRUE(Case().isLoaded(admob));
    }
}

// With no latency the requests fall at about 0, 2, 6 and 14 seconds: three failures, then the
// success. The manual load is the fifth request and its retry the sixth.
TEST_P(AdmobFullScreenAdTest, RetriesAfterTwoFourEightSecondsAndStartsAgainAfterASuccess) {
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) {
        // Zero latency makes the gap between two requests the bare wait; otherwise the load time
        // would be added to it.
        c.latency = 0;
        c.failFirst = 3;
        c.errorCode = 0;
        c.errorMessage = "Internal error";
    }));
    AdmobController& admob = f.Start();
    // The limit of 20 leaves room beyond the 2 + 4 + 8 = 14 seconds of waiting.
    ASSERT_TRUE(f.RunUntil([&] { return Case().isLoaded(admob); }, 20));
    EXPECT_EQ(f.log.Count(std::string(Case().loadErrorText) + "Internal error"), 3);

    // The next load after this one fails again: its wait is 2 seconds again.
    AdsSandboxConfig failing = Staged([](AdmobFullScreenConfig& c) {
        c.latency = 0;
        c.load = SandboxLoad::Error;
    });
    f.client.SetConfig(failing);
    Case().load(admob);
    // Long enough for the retry after 2 seconds, too short for the following one, which would come
    // 4 seconds later; hence exactly six requests.
    f.RunSeconds(2.5);

    auto requests = f.Requests(Case().format);
    ASSERT_EQ(requests.size(), 6u);
    std::vector<double> expected{2, 4, 8};
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectWait(requests[i + 1].time - requests[i].time, expected[i], "wait " + std::to_string(i + 1));
    // Index 4 is the manual load and index 5 its retry. The gap before index 4 is not checked,
    // since no retry wait lies in it.
    ExpectWait(requests[5].time - requests[4].time, 2, "after the success");
}

TEST_P(AdmobFullScreenAdTest, KeepsRetryingEveryEightSecondsWithoutLimit) {
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) {
        c.latency = 0;
        c.load = SandboxLoad::Error;
        // A different code from the 0 of the previous case, and it is retried in the same way.
        c.errorCode = 2;
    }));
    f.Start();
    // These 39 seconds hold the first request and retries at about 2, 6, 14, 22, 30 and 38, seven
    // in all. The extra second absorbs the frames lost in hand-overs, and the next retry would be
    // due only at about 46.
    f.RunSeconds(2 + 4 + 8 * 4 + 1);
    auto requests = f.Requests(Case().format);
    ASSERT_EQ(requests.size(), 7u);
    // Index 3 is the request after the first 8 second wait, so the gaps from here on show that the
    // wait no longer doubles.
    for (size_t i = 3; i + 1 < requests.size(); ++i) ExpectWait(requests[i + 1].time - requests[i].time, 8, "capped");
}

TEST_P(AdmobFullScreenAdTest, NoFillStopsTheFormatForTheRun) {
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) { c.load = SandboxLoad::NoFill; }));
    AdmobController& admob = f.Start();
    // Far longer than the 8 second cap, so a scheduled retry would have shown up; the manual load
    // afterwards must be ignored as well.
    f.RunSeconds(30);
    Case().load(admob);
    f.RunSeconds(10);
    EXPECT_EQ(f.Requests(Case().format).size(), 1u);
    EXPECT_EQ(f.log.Count(std::string(Case().loadErrorText) + "No fill"), 1);
    ResultProbe probe;
    Case().show(admob, probe.Callback(f.world));
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotReady});
}

TEST_P(AdmobFullScreenAdTest, ShowWithNothingLoadedAnswersNotReadyBeforeItReturnsAndLoadsNothing) {
    // The long latency keeps the start-up load outstanding while ShowAd is called.
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) { c.latency = 5; }));
    AdmobController& admob = f.Start();
    ResultProbe probe;
    Case().show(admob, probe.Callback(f.world));
    // No frame runs between the call and this check, so the callback must have run inside ShowAd
    // itself.
    ASSERT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotReady});
    EXPECT_TRUE(probe.onMainThread[0]);
    // The one request is the start-up load; a failed show must not add another.
    EXPECT_EQ(f.Requests(Case().format).size(), 1u);
    Case().show(admob, {});  // no callback: nothing to call
    f.Tick(3);
    EXPECT_EQ(probe.results.size(), 1u);
}

TEST_P(AdmobFullScreenAdTest, ADisplayFailureGivesErrorOnTheMainThreadAndLoadsAgain) {
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) { c.show = SandboxShow::Fail; }));
    AdmobController& admob = f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return Case().isLoaded(admob); }, 3));
    ResultProbe probe;
    Case().show(admob, probe.Callback(f.world));
    // Unlike NotReady, a display failure is reported by the client, so nothing has arrived when
    // ShowAd returns.
    EXPECT_TRUE(probe.results.empty());
    EXPECT_FALSE(f.Find(Case().creative));
    // Two frames: one for the client's report, one for the hand-over to the main thread.
    f.Tick(2);
    ASSERT_EQ(probe.results, std::vector<AdsResult>{AdsResult::Error});
    EXPECT_TRUE(probe.onMainThread[0]);
    EXPECT_EQ(f.Requests(Case().format).size(), 2u);
}

TEST_P(AdmobFullScreenAdTest, LoadAdDropsTheHeldAdvertisementBeforeItsGuards) {
    // With two seconds of latency the replacement is still loading during the checks below, so a
    // loaded state could only come from the old advertisement.
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) { c.latency = 2; }));
    AdmobController& admob = f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return Case().isLoaded(admob); }, 3));
    Case().load(admob);
    EXPECT_FALSE(Case().isLoaded(admob));
    EXPECT_EQ(f.Requests(Case().format).size(), 2u);
    Case().load(admob);  // loading: requests nothing
    EXPECT_EQ(f.Requests(Case().format).size(), 2u);
    ResultProbe probe;
    Case().show(admob, probe.Callback(f.world));
    // The old advertisement is gone and the new one has not arrived, so there is nothing to show.
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotReady});
}

INSTANTIATE_TEST_SUITE_P(Formats, AdmobFullScreenAdTest, ::testing::ValuesIn(Formats()),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing: interstitial and app-open give Watched.
class AdmobClosedAdTest : public AdmobFullScreenAdTest {};

TEST_P(AdmobClosedAdTest, ClosingGivesWatchedOnTheMainThreadAtTheNextFrameAndTheNextLoadStarts) {
    AdmobFixture f(Staged());
    AdmobController& admob = f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return Case().isLoaded(admob); }, 3));
    ResultProbe probe;
    Case().show(admob, probe.Callback(f.world));
    ASSERT_TRUE(f.OnScreen(Case().creative));
    // Showing uses the advertisement up at once, not when it closes.
    EXPECT_FALSE(Case().isLoaded(admob));
    f.RunSeconds(5);
    EXPECT_TRUE(probe.results.empty()) << "waits for the close";

    ASSERT_TRUE(f.Press("CloseAdButton"));
    // If the counter stands at N here, the client reports the close in frame N + 1 and the
    // callback runs in N + 2.
    int64_t closedIn = f.world.GetClock().FrameCount() + 1;  // the frame that delivers the notification
    f.Tick(1);
    EXPECT_TRUE(probe.results.empty()) << "handed to the next frame";
    EXPECT_FALSE(f.Find(Case().creative));
    f.Tick(1);
    ASSERT_EQ(probe.results, std::vector<AdsResult>{AdsResult::Watched});
    EXPECT_TRUE(probe.onMainThread[0]);
    EXPECT_EQ(probe.frames[0], closedIn + 1);
    auto requests = f.Requests(Case().format);
    ASSERT_EQ(requests.size(), 2u);
    // Equal times mean that the new request went out in the very frame that delivered the result.
    EXPECT_DOUBLE_EQ(requests[1].time, f.Now());
}

TEST_P(AdmobClosedAdTest, AnAutoClosingCreativeGivesWatched) {
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) { c.autoClose = 2.0; }));
    AdmobController& admob = f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return Case().isLoaded(admob); }, 3));
    ResultProbe probe;
    Case().show(admob, probe.Callback(f.world));
    // Just short of the 2 second auto-close; the next 0.2 seconds pass it and leave time for the
    // hand-over.
    f.RunSeconds(1.9);
    EXPECT_TRUE(probe.results.empty());
    f.RunSeconds(0.2);
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::Watched});
    EXPECT_FALSE(f.Find(Case().creative));
}

// Rewarded is left out because closing it without the reward gives NotWatched. The cases inherited
// from the base suite are not run again here, as GoogleTest registers them per suite.
INSTANTIATE_TEST_SUITE_P(Formats, AdmobClosedAdTest,
                         ::testing::Values(Formats()[0], Formats()[1]),
                         [](const auto& info) { return std::string(info.param.name); });

// The rewarded path.
class AdmobRewardAdTest : public ::testing::Test {
protected:
    static AdsSandboxConfig Staged(const std::function<void(AdmobFullScreenConfig&)>& stage = {}) {
        AdsSandboxConfig config;
        // Leaves only the rewarded format filling, so no other format has an advertisement to
        // interfere.
        config.admob.banner.load = config.admob.appOpen.load = config.admob.interstitial.load = SandboxLoad::NoFill;
        if (stage) stage(config.admob.rewarded);
        return config;
    }
};

TEST_F(AdmobRewardAdTest, TheEarnedRewardGivesWatchedOnceWhileTheCreativeIsStillOnScreen) {
    AdmobFixture f(Staged());
    AdmobController& admob = f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return admob.RewardAd->IsLoaded(); }, 3));
    ResultProbe probe;
    double shownAt = f.Now();
    admob.RewardAd->ShowAd(probe.Callback(f.world));
    ASSERT_TRUE(f.RunUntil([&] { return !probe.results.empty(); }, 5));
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::Watched});
    EXPECT_TRUE(probe.onMainThread[0]);
    // The reward comes about 3 seconds after the show; the tolerance of 0.05 covers the frames of
    // the hand-over.
    EXPECT_NEAR(f.Now() - shownAt, 3.0, 0.05);
    EXPECT_TRUE(f.OnScreen("RewardedAd"));
    EXPECT_EQ(f.Requests(AdFormat::Rewarded).size(), 2u) << "the next load starts with the result";

    f.RunSeconds(1.5);  // the next one has loaded meanwhile
    ASSERT_TRUE(admob.RewardAd->IsLoaded());
    ASSERT_TRUE(f.Press("CloseAdButton"));
    // A close needs two frames to reach the callback, so a wrong second result would be visible by
    // now.
    f.Tick(3);
    EXPECT_EQ(probe.results.size(), 1u) << "the close after the reward changes nothing";
    EXPECT_TRUE(admob.RewardAd->IsLoaded()) << "the newly loaded ad is kept";
    EXPECT_EQ(f.Requests(AdFormat::Rewarded).size(), 2u);
    EXPECT_FALSE(f.Find("RewardedAd"));
}

TEST_F(AdmobRewardAdTest, ClosedBeforeTheRewardGivesNotWatchedOnceAndNoRewardLater) {
    AdmobFixture f(Staged());
    AdmobController& admob = f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return admob.RewardAd->IsLoaded(); }, 3));
    ResultProbe probe;
    admob.RewardAd->ShowAd(probe.Callback(f.world));
    f.RunSeconds(1);
    ASSERT_TRUE(f.Press("CloseAdButton"));
    // Closed at 1 second, then run well past the 3 second mark at which the reward would have been
    // earned, to prove that it no longer arrives.
    f.RunSeconds(5);
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotWatched});
    EXPECT_EQ(f.Requests(AdFormat::Rewarded).size(), 2u);
}

TEST_F(AdmobRewardAdTest, WithoutARewardTheCloseGivesNotWatched) {
    AdmobFixture f(Staged([](AdmobFullScreenConfig& c) {
        c.reward = false;
        c.autoClose = 4.0;
    }));
    AdmobController& admob = f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return admob.RewardAd->IsLoaded(); }, 3));
    ResultProbe probe;
    admob.RewardAd->ShowAd(probe.Callback(f.world));
    // Past the usual reward time but before the close at 4 seconds: without a reward, nothing is
    // reported until the advertisement closes.
    f.RunSeconds(3.5);
    EXPECT_TRUE(probe.results.empty());
    f.RunSeconds(1);
    EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotWatched});
}

}  // namespace
