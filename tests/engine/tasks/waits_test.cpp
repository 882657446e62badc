/*
 * Puts frame, time and predicate waits through the same checks of when they end and how a
 * cancelled token ends them. A table of cases builds a fresh wait from a token; the tests begin
 * it, tick the world and compare the frames passed, counting on fixed frames of 1/60 s. Further
 * tests cover time scale, zero and negative delays, the order of resumption and a throwing
 * predicate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/tasks/task_scheduler.h"
#include "engine/tasks/waits.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

struct WaitCase {
    const char* name;
    std::function<Task<>(CancellationToken)> make;
    int frames;  // frames after the one it began in, at time scale 1
};

// Each kind of wait, begun after frame 0 at 1/60 s frames.
std::vector<WaitCase> Cases(bool& open) {
    // 0.5 s and 0.25 s at 60 frames a second give the 30 and 15. The -1 marks a wait with no
    // length of its own: its end depends on `open`, which the caller must keep alive as long as
    // the cases.
    return {
        {"NextFrame", [](CancellationToken token) { return NextFrame(token); }, 1},
        {"Delay", [](CancellationToken token) { return Delay(0.5f, token); }, 30},
        {"DelayRealtime", [](CancellationToken token) { return DelayRealtime(0.25f, token); }, 15},
        {"WaitUntil", [&open](CancellationToken token) { return WaitUntil([&open] { return open; }, token); }, -1},
    };
}

class WaitsTest : public ::testing::Test {
protected:
    void SetUp() override { t.world.Tick(); }
    TestSupport::TestWorld t;
};

TEST_F(WaitsTest, EachWaitEndsAfterItsFramesOrTime) {
    bool open = false;
    for (auto& c : Cases(open)) {
        SCOPED_TRACE(c.name);
        open = false;
        int64_t begin = Time::FrameCount();
        Task<> task = c.make({});
        int frames = 0;
        // The limit of 100 turns a wait that does not end into a failed check instead of an
        // endless loop.
        while (!task.IsCompleted() && frames < 100) {
            // Set after seven ticks, so the eighth is the first to find the predicate true.
            if (c.frames < 0 && frames == 7) open = true;
            t.world.Tick();
            ++frames;
        }
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
        EXPECT_EQ(frames, c.frames < 0 ? 8 : c.frames) << "began after frame " << begin;
    }
}

TEST_F(WaitsTest, TokenCancelledBeforeTheWaitFailsItAtOnce) {
    bool open = false;
    CancellationTokenSource source;
    source.Cancel();
    for (auto& c : Cases(open)) {
        SCOPED_TRACE(c.name);
        Task<> task = c.make(source.Token());
        ASSERT_TRUE(task.IsCompleted()) << "no frame passes";
        EXPECT_TRUE(task.IsCanceled());
        EXPECT_THROW(task.Result(), OperationCanceledException);
    }
    EXPECT_EQ(t.world.System<TaskScheduler>().PendingCount(), 0u);
}

TEST_F(WaitsTest, TokenCancelledDuringTheWaitEndsItAtTheNextContinuations) {
    bool open = false;
    for (auto& c : Cases(open)) {
        SCOPED_TRACE(c.name);
        open = false;
        CancellationTokenSource source;
        // Awaited from a task, so the awaiter sees the error as an exception.
        std::string outcome;
        auto awaiter = [&]() -> Task<> {
            try {
                co_await c.make(source.Token());
                outcome = "completed";
            } catch (const OperationCanceledException&) {
                outcome = "cancelled at " + std::to_string(Time::FrameCount());
            }
        };
        Task<> task = awaiter();
        // WaitUntil has -1 here and skips this tick too, so it is cancelled in the frame it began.
        if (c.frames > 1) t.world.Tick();  // a NextFrame would be over
        source.Cancel();
        EXPECT_EQ(outcome, "") << "cancelling never resumes inside Cancel()";
        t.world.Tick();
        EXPECT_EQ(outcome, "cancelled at " + std::to_string(Time::FrameCount()));
        EXPECT_TRUE(task.IsCompleted());
    }
}

TEST_F(WaitsTest, TimeScaleZeroFreezesScaledWaitsWhileRealTimeWaitsGoOn) {
    Time::SetTimeScale(0);
    Task<> scaled = Delay(0.5f);
    Task<> real = DelayRealtime(0.5f);
    t.world.Tick(30);
    EXPECT_TRUE(real.IsCompleted());
    t.world.Tick(600);
    EXPECT_FALSE(scaled.IsCompleted());
    // At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames: 59 are not enough and one more
    // is.
    Time::SetTimeScale(0.5f);
    t.world.Tick(59);
    EXPECT_FALSE(scaled.IsCompleted());
    t.world.Tick();
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(WaitsTest, ZeroDelayEndsInTheNextFrameAndWaitsEndInTheOrderTheyBegan) {
    std::string order;
    // Takes the wait by value so that it lives in this coroutine's frame. The waits themselves
    // begin as the arguments are evaluated, in the order a, b, c.
    auto tagged = [&](char tag, Task<> wait) -> Task<> {
        co_await std::move(wait);
        order += tag;
    };
    Task<> a = tagged('a', Delay(0));
    Task<> b = tagged('b', NextFrame());
    Task<> c = tagged('c', DelayRealtime(-1));
    EXPECT_EQ(order, "");
    t.world.Tick();
    EXPECT_EQ(order, "abc");
}

TEST_F(WaitsTest, WaitUntilChecksAtOnceAndFailsWithThePredicateError) {
    EXPECT_TRUE(WaitUntil([] { return true; }).IsCompleted());
    int checks = 0;
    Task<> failing = WaitUntil([&]() -> bool {
        // The first check is made inside the call and the next two in ticks 1 and 2. The count is
        // still 3 after five ticks, so a failed wait does not call its predicate again.
        if (++checks == 3) throw UnauthorizedAccessException("denied");
        return false;
    });
    t.world.Tick(5);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_EQ(checks, 3);
    EXPECT_THROW(failing.Result(), UnauthorizedAccessException);
}

}  // namespace
