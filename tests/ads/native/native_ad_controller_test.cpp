/*
 * Drives the native ad controller on the virtual clock and judges it by the requests the sandbox
 * client records. Requests fill a pool one at a time, blocks join a waiting list in their first
 * frame, and pairing an ad with a block frees a place that a new request fills. A no-fill answer
 * ends loading for the run, while other errors start a retry after a wait. Latency and failures
 * are staged in the config handed to the fixture, so request counts and times can be worked out
 * beforehand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/ads/native/native_fixture.h"

namespace {

using namespace NativeTestSupport;

// One frame at the 60 frames a second that RunSeconds counts with. Upper limits on waits allow
// three of these, since a wait's end is noticed only at a frame.
constexpr double FRAME = 1.0 / 60;

TEST(NativeAdControllerTest, PoolFillsOneRequestAtATimeUpToItsSize) {
    for (int poolSize : {1, 2, 3}) {
        AdsSandboxConfig config = NativeOnly();
        config.admob.native.latency = 0.5;
        NativeFixture f(config, poolSize);
        ASSERT_TRUE(f.RunUntilInitialized());
        // Three loads of half a second need about 1.5 s, so after 5 s the count has settled and a
        // surplus request would show.
        f.RunSeconds(5);
        EXPECT_EQ(f.NativeRequests(), static_cast<size_t>(poolSize)) << "pool " << poolSize;
        EXPECT_EQ(f.Native().FreeLoadedNativeCount(), static_cast<size_t>(poolSize));
        auto times = f.NativeRequestTimes();
        for (size_t i = 1; i < times.size(); ++i)
            EXPECT_GE(times[i] - times[i - 1], 0.5 - 1e-9) << "the next request waits for the answer";

        // Each pairing takes one ad and starts exactly one request.
        auto& block = f.AddBlock();
        f.Tick();
        EXPECT_TRUE(block.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(f.NativeRequests(), static_cast<size_t>(poolSize) + 1);
        // Gives a surplus request time to appear. For a pool of 2 the total stays at 3: one ad in
        // the block and two free again.
        f.RunSeconds(2);
        EXPECT_EQ(f.NativeRequests(), static_cast<size_t>(poolSize) + 1);
        EXPECT_EQ(f.Native().FreeLoadedNativeCount(), static_cast<size_t>(poolSize));
    }
}

TEST(NativeAdControllerTest, NewestBlockGetsTheOldestAd) {
    AdsSandboxConfig config = NativeOnly();
    config.admob.native.latency = 1.0;
    NativeFixture f(config, 1);
    // The blocks are added before the client is ready, so all three are waiting when the first ad
    // arrives. Ads then come a second apart, which leaves time to check who is still hidden after
    // each one.
    auto& first = f.AddBlock();
    auto& second = f.AddBlock();
    auto& third = f.AddBlock();
    f.Tick();
    EXPECT_EQ(f.Native().FreeContainerCount(), 3u);
    for (auto* block : {&first, &second, &third}) EXPECT_FALSE(block->GetGameObject().ActiveSelf());

    ASSERT_TRUE(f.RunUntil([&] { return third.GetGameObject().ActiveSelf(); }, 5));
    EXPECT_EQ(Headline(third), "Sandbox native ad 1");
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());

    ASSERT_TRUE(f.RunUntil([&] { return second.GetGameObject().ActiveSelf(); }, 5));
    EXPECT_EQ(Headline(second), "Sandbox native ad 2");
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    ASSERT_TRUE(f.RunUntil([&] { return first.GetGameObject().ActiveSelf(); }, 5));
    EXPECT_EQ(Headline(first), "Sandbox native ad 3");
    EXPECT_EQ(f.Native().FreeContainerCount(), 0u);
}

TEST(NativeAdControllerTest, WaitingAdFillsABlockInItsFirstFrameOldestFirst) {
    NativeFixture f(NativeOnly(), 2);
    ASSERT_TRUE(f.RunUntilInitialized());
    ASSERT_TRUE(f.RunUntil([&] { return f.Native().FreeLoadedNativeCount() == 2; }, 5));
    auto& block = f.AddBlock();
    f.Tick();  // the block's first frame
    EXPECT_TRUE(block.GetGameObject().ActiveSelf());
    // Ad 2 is waiting too, so this tells the order apart: ads leave the pool oldest first,
    // although blocks are served newest first.
    EXPECT_EQ(Headline(block), "Sandbox native ad 1");
    EXPECT_EQ(f.Native().FreeContainerCount(), 0u);
}

TEST(NativeAdControllerTest, BlockDestroyedBeforeFillingLeavesTheListAndGetsNothing) {
    AdsSandboxConfig config = NativeOnly();
    config.admob.native.latency = 1.0;
    NativeFixture f(config, 1);
    auto& kept = f.AddBlock();
    // Registered last, this block would be served first. Its removal must therefore hand ad 1 to
    // the older block.
    auto& gone = f.AddBlock();
    f.Tick();
    ASSERT_EQ(f.Native().FreeContainerCount(), 2u);
    // Taken before the destruction, because the reference cannot be used afterwards, whereas the
    // handle turns false once the object is gone.
    Engine::Handle<NativeComponentsContainer> goneHandle(&gone);
    f.world.Destroy(gone.GetGameObject());
    f.Tick();
    EXPECT_FALSE(goneHandle);
    EXPECT_EQ(f.Native().FreeContainerCount(), 1u);
    ASSERT_TRUE(f.RunUntil([&] { return kept.GetGameObject().ActiveSelf(); }, 5));
    EXPECT_EQ(Headline(kept), "Sandbox native ad 1");
    EXPECT_EQ(f.Native().FreeContainerCount(), 0u);
}

TEST(NativeAdControllerTest, NoFillStopsNativeLoadingForTheRun) {
    AdsSandboxConfig config = NativeOnly();
    config.admob.native.load = SandboxLoad::NoFill;
    NativeFixture f(config, 2);
    ASSERT_TRUE(f.RunUntilInitialized());
    f.RunSeconds(1);
    EXPECT_EQ(f.NativeRequests(), 1u);
    EXPECT_TRUE(f.Native().IsRecieveNoFill());
    EXPECT_EQ(f.log.Count("Admob native ad LoadAdError message is No fill"), 1);
    // Blocks that register later, and their pairing steps, request nothing.
    for (int i = 0; i < 3; ++i) f.AddBlock();
    // Longer than the longest retry wait of 8 s, so a retry that had been scheduled would show up
    // as a second request.
    f.RunSeconds(20);
    EXPECT_EQ(f.NativeRequests(), 1u);
    EXPECT_EQ(f.Native().FreeContainerCount(), 3u);
}

TEST(NativeAdControllerTest, FailuresRetryAfterGrowingWaitsAndASuccessResetsThem) {
    AdsSandboxConfig config = NativeOnly();
    config.admob.native.failFirst = 4;
    config.admob.native.errorCode = 0;
    config.admob.native.errorMessage = "Internal error";
    NativeFixture f(config, 1);
    ASSERT_TRUE(f.RunUntilInitialized());
    ASSERT_TRUE(f.RunUntil([&] { return f.Native().HasFreeLoadedNativeAd(); }, 30));
    auto times = f.NativeRequestTimes();
    ASSERT_EQ(times.size(), 5u);  // four failures, then the fill
    // The wait doubles from 2 s and stops growing at 8 s; the second 8 is what proves the limit.
    // Together they take 22 s, which the 30 s allowed above must cover. With no latency, the gap
    // between two requests is the wait itself.
    const double waits[] = {2, 4, 8, 8};
    for (size_t i = 0; i < 4; ++i) {
        double gap = times[i + 1] - times[i];
        EXPECT_GE(gap, waits[i] - 1e-9) << "retry " << i + 1;
        EXPECT_LE(gap, waits[i] + 3 * FRAME) << "retry " << i + 1;
    }
    EXPECT_EQ(f.log.Count("Admob native ad LoadAdError message is Internal error"), 4);
    EXPECT_EQ(f.Native().RetryAttempt(), 0);

    // After the success the next failure waits 2 seconds again.
    AdsSandboxConfig failing = config;
    // The client is switched to failing while the one loaded ad waits in the pool. Pairing it with
    // the new block sends request six, which fails, and request seven is its retry. Without the
    // reset at the fill that gap would be 8 s, not 2.
    failing.admob.native.load = SandboxLoad::Error;
    f.client.SetConfig(failing);
    f.AddBlock();
    f.Tick();  // pairs and requests again
    ASSERT_TRUE(f.RunUntil([&] { return f.NativeRequests() == 7; }, 5));
    times = f.NativeRequestTimes();
    EXPECT_GE(times[6] - times[5], 2 - 1e-9);
    EXPECT_LE(times[6] - times[5], 2 + 3 * FRAME);
}

TEST(NativeAdControllerTest, ABlockAddedDuringARetryWaitRequestsAtOnceAndReplacesTheRetry) {
    AdsSandboxConfig config = NativeOnly();
    config.admob.native.failFirst = 1;
    config.admob.native.errorCode = 0;
    config.admob.native.latency = 1.0;
    NativeFixture f(config, 2);
    ASSERT_TRUE(f.RunUntilInitialized());
    ASSERT_TRUE(f.RunUntil([&] { return f.log.Count("native ad LoadAdError") == 1; }, 5));
    EXPECT_EQ(f.NativeRequests(), 1u);
    EXPECT_FALSE(f.Native().IsLoading()) << "nothing is loading while the retry waits";
    f.RunSeconds(0.5);
    // Read before the block is added, so the time measured below covers registration, the request
    // and its one-second latency.
    double registered = f.world.GetClock().RealTime();
    auto& block = f.AddBlock();
    f.Tick();
    EXPECT_EQ(f.NativeRequests(), 2u) << "the block's pairing step requests at once";
    // Filled after the load latency, long before the 2 s retry would have fired.
    ASSERT_TRUE(f.RunUntil([&] { return block.GetGameObject().ActiveSelf(); }, 3));
    EXPECT_NEAR(f.world.GetClock().RealTime() - registered, 1.0, 3 * FRAME);
    // The replaced retry requests nothing when its wait ends; the pairing
    // that filled the block asked for the pool's next ad.
    f.RunSeconds(3);
    // One failure, one ad for the block and two for the pool make four. The two pool loads take
    // about 2 of the 3 seconds.
    EXPECT_EQ(f.NativeRequests(), 4u);
    EXPECT_EQ(f.Native().FreeLoadedNativeCount(), 2u);
}

TEST(NativeAdControllerTest, RequestsDuringRetryWaitsKeepOneRetryChain) {
    AdsSandboxConfig config = NativeOnly();
    config.admob.native.load = SandboxLoad::Error;
    config.admob.native.errorCode = 0;
    config.admob.native.latency = 0.25;
    NativeFixture f(config, 2);
    ASSERT_TRUE(f.RunUntilInitialized());
    ASSERT_TRUE(f.RunUntil([&] { return f.log.Count("native ad LoadAdError") == 1; }, 5));
    // Three blocks during the first wait: the first requests (and fails
    // again), the others meet that request in progress or its new wait.
    for (int i = 0; i < 3; ++i) {
        // One frame per block is far shorter than the 0.25 s latency, so the second and third
        // blocks find the first one's request still open.
        f.AddBlock();
        f.Tick();
    }
    EXPECT_EQ(f.NativeRequests(), 2u);
    f.RunSeconds(30);
    // One chain: after the second failure the waits are 4, 8, 8 ... seconds.
    auto times = f.NativeRequestTimes();
    ASSERT_GE(times.size(), 5u);
    // The pairs start at times[1], the request made by the first block. If that is at t, the
    // retries come at about t + 4.25, t + 12.5 and t + 20.75, all within the 30 s. A second chain
    // would put extra requests in between and shorten the gaps.
    const double waits[] = {4, 8, 8};
    for (size_t i = 0; i < 3; ++i) {
        double gap = times[i + 2] - times[i + 1] - 0.25;  // the wait starts at the answer
        EXPECT_GE(gap, waits[i] - 1e-9) << "retry " << i + 2;
        EXPECT_LE(gap, waits[i] + 3 * FRAME) << "retry " << i + 2;
    }
}

TEST(NativeAdControllerTest, GuardsKeepLoadAdFromRequesting) {
    struct Case {
        const char* name;
        std::string nativeId;  // "" test ids, "-" an empty id
        bool initializes;
        int poolSize;
    };
    // Each case breaks one condition for loading and leaves the others met, so a stray request
    // points at the guard concerned.
    const Case cases[] = {
        {"empty ad unit id", "-", true, 2},
        {"client never ready", "", false, 2},
        {"pool of none", "", true, 0},
    };
    for (const Case& c : cases) {
        AdsSandboxConfig config = NativeOnly();
        config.admob.initialize.complete = c.initializes;
        NativeFixture f(config, c.poolSize, c.nativeId);
        f.AddBlock();
        f.RunSeconds(3);
        // Asks directly as well as through the block's registration, so that a count of zero
        // cannot come from nobody having asked.
        f.Native().LoadAd();
        f.RunSeconds(1);
        EXPECT_EQ(f.NativeRequests(), 0u) << c.name;
    }
    // The test units in test mode, the own id otherwise.
    for (std::string id : {"", "own-native"}) {
        NativeFixture f(NativeOnly(), 1, id);
        ASSERT_TRUE(f.RunUntilInitialized());
        f.RunSeconds(0.5);
        auto requests = f.client.Requests(AdFormat::Native);
        // A pool of one with an instant answer and no blocks sends exactly one request, whose unit
        // id can then be compared.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].adUnitId, id.empty() ? "ca-app-pub-3940256099942544/2247696110" : id);
    }
}

// The pool's queue and flags are read on the main thread while the client
// thread answers; a reader on a third thread stands for any other.
TEST(NativeAdControllerThreadTest, ConcurrentReadsWhileTheClientThreadAnswers) {
    AdsSandboxConfig config = NativeOnly();
    config.admob.native.failFirst = 2;
    NativeFixture f(config, 3);
    ASSERT_TRUE(f.RunUntilInitialized());
    NativeAdController& native = f.Native();
    std::atomic<bool> stop{false};
    std::atomic<size_t> maxSeen{0};
    // The thread holds references to locals and must be joined before they go. For that reason
    // nothing between here and the join may return early, as an ASSERT would.
    std::thread reader([&] {
        while (!stop) {
            size_t n = native.FreeLoadedNativeCount();
            // Only the reader writes maxSeen, so a separate compare and store is enough; the test
            // reads it after the join.
            if (n > maxSeen) maxSeen = n;
            (void)native.IsLoading();
            (void)native.IsRecieveNoFill();
            (void)native.HasFreeLoadedNativeAd();
        }
    });
    for (int i = 0; i < 4; ++i) f.AddBlock();
    // The two failures cost at most 2 + 4 = 6 s of waiting, and the loads after them answer
    // without latency.
    f.RunSeconds(12);
    stop = true;
    reader.join();
    EXPECT_LE(maxSeen.load(), 3u);
    EXPECT_EQ(native.FreeContainerCount(), 0u);
    EXPECT_EQ(native.FreeLoadedNativeCount(), 3u);
    EXPECT_EQ(f.NativeRequests(), 2u + 4u + 3u);  // two failures, four pairings, the pool refilled
}

}  // namespace
