/*
 * Schedules delayed and repeating calls for a component and counts frames to see when they run.
 * Game time is 0 in frame 0 and grows by 1/60 s a frame at time scale 1, so each delay turns into
 * an exact frame number. The tests then check what ends a call or leaves it alone: cancelling by
 * id or by owner, an inactive or destroyed owner, and an exception in the action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/schedule/scheduler.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Runs a set-up function on its first frame, like a component that schedules
// from Start.
class Starter : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    // Both functions may stay empty, in which case the hook does nothing; a test sets just the one
    // it needs.
    std::function<void(Starter&)> onStart;
    std::function<void(Starter&)> onUpdate;

protected:
    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    Starter& MakeOwner(const std::string& name = "owner") {
        return t.world.CreateObject(name).AddComponent<Starter>();
    }
    TestSupport::TestWorld t;  // 1/60 s frames
};

TEST_F(SchedulerTest, DelayedCallRunsInTheFrameWhoseGameTimeReachesTheDelay) {
    Starter& owner = MakeOwner();
    int64_t firedFrame = -1;
    // Set up before the first frame at game time 0: 0.3 s is frame 18.
    Invoke(owner, [&] { firedFrame = Time::FrameCount(); }, 0.3f);
    // Runs frames 0 to 17, the last at 17/60 = 0.283 s, just short of the delay. The next Tick is
    // frame 18, at 0.3 s.
    t.world.Tick(18);
    EXPECT_EQ(firedFrame, -1);
    t.world.Tick();
    EXPECT_EQ(firedFrame, 18);
    t.world.Tick(60);
    EXPECT_EQ(firedFrame, 18) << "a delayed call runs once";
    EXPECT_FALSE(IsInvoking(owner));
}

TEST_F(SchedulerTest, TimeScaleZeroFreezesDelayedCallsUntilItIsRestored) {
    Starter& owner = MakeOwner();
    int fired = 0;
    Invoke(owner, [&] { ++fired; }, 0.5f);
    t.world.Tick(10);
    Time::SetTimeScale(0);
    t.world.Tick(600);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(IsInvoking(owner));
    Time::SetTimeScale(1);
    // Ten frames brought game time to 9/60 = 0.15 s before the freeze, so 21 more are needed to
    // reach 0.5 s. After 19 the call is still pending, and the 2 that follow bring it due.
    t.world.Tick(19);
    EXPECT_EQ(fired, 0);
    t.world.Tick(2);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, RepeatingCallWithNoDelayFiresInItsFirstFrameThenEveryPeriod) {
    Starter& owner = MakeOwner();
    std::vector<int64_t> frames;
    float period = 5.0f;
    owner.onStart = [&](Starter& self) {
        InvokeRepeating(self, [&] { frames.push_back(Time::FrameCount()); }, 0, period);
        // The action captures by reference and this variable changes after the call, yet the
        // period stays at 5 s, or 300 frames.
        period = 1.0f;  // read once, at set-up
    };
    t.world.Tick();
    ASSERT_EQ(frames, std::vector<int64_t>{0});
    // Ends at frame 299, one before the second call. The 601 ticks after it cover frames 300 to
    // 900 and bring three more.
    t.world.Tick(299);
    EXPECT_EQ(frames.size(), 1u);
    t.world.Tick(601);
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 300, 600, 900}));
}

TEST_F(SchedulerTest, CallsDueInTheSameFrameRunByDueTimeThenSchedulingOrder) {
    Starter& owner = MakeOwner();
    std::string order;
    // Letters and delays are mixed on purpose: "a" is scheduled second but has the earlier due
    // time, while "b" and "c" share theirs and can be told apart just by scheduling order.
    Invoke(owner, [&] { order += "b"; }, 0.02f);
    Invoke(owner, [&] { order += "a"; }, 0.01f);
    Invoke(owner, [&] { order += "c"; }, 0.02f);
    t.world.Tick(3);  // frame 2 is at 0.033 s: all three are due together
    EXPECT_EQ(order, "abc");
}

TEST_F(SchedulerTest, CancelledCallsNeverRunEvenWhenCancelledEarlierInTheirFrame) {
    Starter& owner = MakeOwner("owner");
    Starter& other = MakeOwner("other");
    int byId = 0, byOwner = 0, kept = 0;
    ScheduleId id = Invoke(owner, [&] { ++byId; }, 0.1f);
    Invoke(other, [&] { ++byOwner; }, 0.1f);
    InvokeRepeating(other, [&] { ++byOwner; }, 0.1f, 0.1f);
    // Has the same owner and due time as the call cancelled by id, and so shows that such a cancel
    // leaves the owner's other calls alone.
    Invoke(owner, [&] { ++kept; }, 0.1f);
    // Cancel in the Update of the frame in which they fall due.
    owner.onUpdate = [&](Starter&) {
        // Frame 6 is at 6/60 = 0.1 s, when all four calls fall due. Update comes before due calls
        // in a frame, so cancelling here is still in time.
        if (Time::FrameCount() == 6) {
            CancelInvoke(id);
            CancelInvoke(other);
        }
    };
    t.world.Tick(120);
    EXPECT_EQ(byId, 0);
    EXPECT_EQ(byOwner, 0);
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(IsInvoking(other));
}

TEST_F(SchedulerTest, CallsEndWithTheirOwnerButGoOnWhileItIsInactive) {
    Starter& owner = MakeOwner();
    int fired = 0;
    InvokeRepeating(owner, [&] { ++fired; }, 0, 0.1f);
    t.world.Tick();
    owner.GetGameObject().SetActive(false);
    t.world.Tick(12);  // frames 1..12: due at 6 and 12
    // Fired in frames 0, 6 and 12; the last two came while the object was inactive.
    EXPECT_EQ(fired, 3);
    t.world.Destroy(owner.GetGameObject());
    t.world.Tick(60);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(t.world.System<Scheduler>().PendingCount(), 0u);
}

TEST_F(SchedulerTest, ErrorInAnActionIsLoggedAndTheRepeatingCallGoesOn) {
    LogCapture log;
    Starter& owner = MakeOwner();
    int fired = 0;
    InvokeRepeating(owner, [&] {
        ++fired;
        throw InvalidOperationException("boom");
    }, 0, 0.5f);
    // Frames 0 to 30 hold two due times, 0 s and 0.5 s. The second is reached although the first
    // run threw.
    t.world.Tick(31);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(log.Count(LogLevel::Exception), 2);
    EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(SchedulerTest, CallScheduledByAnActionWaitsForALaterFrame) {
    Starter& owner = MakeOwner();
    std::vector<int64_t> frames;
    Invoke(owner, [&] {
        frames.push_back(Time::FrameCount());
        // Due at once, yet it runs in frame 1 and not in the frame that scheduled it. Without this
        // rule, an action that reschedules itself with no delay could keep a frame from ending.
        Invoke(owner, [&] { frames.push_back(Time::FrameCount()); }, 0);
    }, 0);
    t.world.Tick(3);
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1}));
}

}  // namespace
