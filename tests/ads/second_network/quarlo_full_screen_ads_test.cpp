/*
 * Runs the interstitial and rewarded QuarloAds adapters through one set of tests, since both
 * follow the same cycle of load, show, one result and a new load. Each test loops over the format
 * table, builds a fresh stage, drives the adapter through a common set of functions and advances
 * simulated time. Probes collect the results a caller hears, while the client's request counts
 * show when loads happen. The formats differ in their placements and log lines, and in the result
 * given for a failed show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/second_network/inter_ad.h"
#include "ads/second_network/reward_ad.h"
#include "tests/platform/quarlo_fixture.h"

namespace {

using Platform::QuarloSandboxConfig;
using Platform::SandboxLoad;
using Platform::SandboxShow;
using QuarloTestSupport::QuarloFixture;
using Scripts::AD::AdsCallback;
using Scripts::AD::AdsResult;

// Either adapter through its own contract.
struct Adapter {
    std::function<void(AdsCallback)> ShowAd;
    std::function<bool()> IsLoaded;
    std::function<void()> LoadAd;
};

// Wraps an adapter of either type in the same three functions. The functions hold only a raw
// pointer, so the caller must keep owner alive for as long as it uses them. A shared_ptr<void>
// made from a typed one still deletes the object as its real type.
template <class T>
Adapter Make(Platform::QuarloAdsClient& client, std::shared_ptr<void>& owner) {
    auto ad = std::make_shared<T>(client);
    owner = ad;
    T* raw = ad.get();
    return {[raw](AdsCallback callback) { raw->ShowAd(std::move(callback)); }, [raw] { return raw->IsLoaded(); },
            [raw] { raw->LoadAd(); }};
}

// The results one caller received, and whether they came on the main thread.
struct Probe {
    AdsCallback Callback(Engine::World& world) {
        return [this, &world](AdsResult result) {
            results.push_back(result);
            // Once one result arrives off the main thread the flag stays false, so a later good
            // result cannot cover it up.
            mainThread = mainThread && world.IsMainThread();
        };
    }
    std::vector<AdsResult> results;
    bool mainThread = true;
};

enum class Kind { Inter, Reward };

struct Format {
    const char* name;
    Kind kind;
    const char* placement;
    const char* loadFailure;  // the log line of a no-fill answer
    const char* showFailure;  // the log line of a staged display failure
    // A failed display is an Error for the interstitial but NotReady for the rewarded format, so
    // the tests cannot assume one shared value.
    AdsResult failedShowResult;
};

const Format FORMATS[] = {
    {"interstitial", Kind::Inter, "Interstitial_Android", "QuarloAds inter ad failed to load: No fill",
     "QuarloAds inter ad failed to show internal Show failed", AdsResult::Error},
    {"rewarded", Kind::Reward, "Rewarded_Android", "QuarloAds reward ad failed to load: No fill",
     "QuarloAds reward ad failed to show internal Show failed", AdsResult::NotReady},
};

// Returns a reference into the given config, so assigning through it stages only the format under
// test and leaves the other at its defaults.
Platform::QuarloFullScreenConfig& Section(QuarloSandboxConfig& config, const Format& format) {
    return format.kind == Kind::Inter ? config.interstitial : config.rewarded;
}

// The adapter over a staged client, initialised and loaded once.
struct Stage {
    Stage(const Format& format, const QuarloSandboxConfig& config, bool initialize = true) : f(config) {
        ad = format.kind == Kind::Inter ? Make<Scripts::AD::QuarloAds::InterAd>(f.client, owner)
                                        : Make<Scripts::AD::QuarloAds::RewardAd>(f.client, owner);
        if (initialize) f.Initialize();
    }
    size_t Loads() const { return f.CountRequests("load"); }

    // The fixture is declared first and so destroyed last, which keeps the client alive until the
    // adapter held by owner, built on a reference to it, is gone.
    QuarloFixture f;
    std::shared_ptr<void> owner;
    Adapter ad;
};

struct ShowCase {
    const char* name;
    SandboxShow show;
    // With completed set to false the show is reported as skipped, yet the expected result is
    // still Watched.
    bool completed;
    bool failed;  // the result is the format's failed-show result, with its log line
};

TEST(QuarloFullScreenAdsTest, EveryShowGivesOneResultOnTheMainThreadAndThenANewLoad) {
    const ShowCase cases[] = {
        {"completed", SandboxShow::Ok, true, false},
        {"skipped counts as watched", SandboxShow::Ok, false, false},
        {"failed to show", SandboxShow::Fail, true, true},
    };
    for (const Format& format : FORMATS)
        for (const ShowCase& c : cases) {
            SCOPED_TRACE(std::string(format.name) + ", " + c.name);
            QuarloSandboxConfig config;
            Section(config, format).show = c.show;
            Section(config, format).completed = c.completed;
            Stage s(format, config);
            s.ad.LoadAd();
            s.f.RunSeconds(1.0);
            ASSERT_TRUE(s.ad.IsLoaded());
            // This is the baseline for the counts below: one load before the show, two after its
            // result.
            ASSERT_EQ(s.Loads(), 1u);

            Probe probe;
            s.ad.ShowAd(probe.Callback(s.f.world));
            EXPECT_TRUE(probe.results.empty()) << "a loaded advertisement answers when its show ends";
            EXPECT_TRUE(s.ad.IsLoaded()) << "loaded while on screen";
            s.f.Tick();
            // A staged failure gives its result within the single tick above and leaves nothing to
            // close. A successful show stays up until the close button is pressed, and its result
            // comes on the tick after that.
            if (!c.failed) {
                EXPECT_TRUE(s.ad.IsLoaded());
                ASSERT_TRUE(s.f.Press("CloseAdButton"));
                s.f.Tick();
            }
            AdsResult expected = c.failed ? format.failedShowResult : AdsResult::Watched;
            EXPECT_EQ(probe.results, std::vector<AdsResult>{expected});
            EXPECT_TRUE(probe.mainThread);
            // The failure line must also be absent from successful shows, so both directions are
            // checked.
            EXPECT_EQ(s.f.log.Count(format.showFailure), c.failed ? 1 : 0);
            // The result is followed by a new load, and the adapter is loaded again after it.
            EXPECT_EQ(s.Loads(), 2u);
            // The new load has been requested but has not finished, so for a moment the adapter is
            // not loaded, until the second below has passed.
            EXPECT_FALSE(s.ad.IsLoaded());
            s.f.RunSeconds(1.0);
            EXPECT_TRUE(s.ad.IsLoaded());
            // Still one result after the reload, so the new load does not call the old callback
            // again.
            EXPECT_EQ(probe.results.size(), 1u);
        }
}

TEST(QuarloFullScreenAdsTest, AFailedLoadIsLoggedAndTheNextShowAnswersNotReadyAndLoadsAgain) {
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.name);
        QuarloSandboxConfig config;
        Section(config, format).load = SandboxLoad::NoFill;
        Stage s(format, config);
        s.ad.LoadAd();
        s.f.RunSeconds(10);
        EXPECT_FALSE(s.ad.IsLoaded());
        EXPECT_EQ(s.f.log.Count(format.loadFailure), 1);
        EXPECT_EQ(s.Loads(), 1u) << "a failed load starts no new one";

        Probe probe;
        s.ad.ShowAd(probe.Callback(s.f.world));
        EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotReady}) << "at once";
        // The count goes from 1 to 2 because the refused show itself asks for a load, the only way
        // back after a failure. No show request reaches the client.
        EXPECT_EQ(s.Loads(), 2u);
        EXPECT_EQ(s.f.CountRequests("show"), 0u);
        // Even with a load outstanding, NotReady asks for one more.
        s.ad.ShowAd(probe.Callback(s.f.world));
        EXPECT_EQ(s.Loads(), 3u);
    }
}

TEST(QuarloFullScreenAdsTest, BeforeInitialisationShowAnswersNotReadyAndRequestsNothing) {
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.name);
        Stage s(format, {}, false);
        // Neither this load nor the one a refused show would normally ask for may reach an
        // uninitialised client, so the request list stays empty.
        s.ad.LoadAd();
        Probe probe;
        s.ad.ShowAd(probe.Callback(s.f.world));
        s.f.RunSeconds(3);
        EXPECT_EQ(probe.results, std::vector<AdsResult>{AdsResult::NotReady});
        EXPECT_TRUE(s.f.client.Requests().empty());
        EXPECT_FALSE(s.ad.IsLoaded());
    }
}

TEST(QuarloFullScreenAdsTest, ASecondShowReplacesTheStoredCallback) {
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.name);
        Stage s(format, {});
        s.ad.LoadAd();
        s.f.RunSeconds(1.0);
        Probe first, second;
        s.ad.ShowAd(first.Callback(s.f.world));
        // Both calls are made before any tick, while the first show is still pending. There is one
        // callback slot, so the second caller takes the place of the first.
        s.ad.ShowAd(second.Callback(s.f.world));
        s.f.Tick();
        // The press is optional here: the test does not depend on a creative being up, only on who
        // hears the result. The two seconds that follow catch a late or repeated answer.
        if (s.f.Press("CloseAdButton")) s.f.Tick();
        s.f.RunSeconds(2);
        EXPECT_TRUE(first.results.empty()) << "the first caller never hears";
        EXPECT_EQ(second.results.size(), 1u);
    }
}

// A show that ends from the caller's callback: the callback asks again and
// gets its own answer; the adapter loads after it.
TEST(QuarloFullScreenAdsTest, AShowAskedForFromTheCallbackKeepsItsOwnCallback) {
    for (const Format& format : FORMATS) {
        SCOPED_TRACE(format.name);
        QuarloSandboxConfig config;
        Section(config, format).load = SandboxLoad::NoFill;
        // LoadAd is never called, so the first show is answered with NotReady inside ShowAd
        // itself, and the nested show runs while the outer call is still on the stack.
        Stage s(format, config);
        Probe inner;
        std::vector<AdsResult> outer;
        s.ad.ShowAd([&](AdsResult result) {
            outer.push_back(result);
            // The inner probe only records, so the nesting stops at one level. Each list must end
            // with exactly one entry; a mixed-up callback would give one caller two answers and
            // the other none.
            s.ad.ShowAd(inner.Callback(s.f.world));
        });
        EXPECT_EQ(outer, std::vector<AdsResult>{AdsResult::NotReady});
        EXPECT_EQ(inner.results, std::vector<AdsResult>{AdsResult::NotReady});
    }
}

}  // namespace
