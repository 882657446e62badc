/*
 * Drives coroutines through StartRoutine and Tick and checks in which frame each one resumes, and
 * when its frame is freed. A routine belongs to a component: the first pass runs inside
 * StartRoutine, and later passes run from the world's frames until the body ends, throws, is
 * stopped or loses its owner. Trace strings record the order of events, while a Witness held
 * inside a body reports the release through its destructor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/schedule/routine.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Records its Update calls into a shared trace, to place routine resumptions
// within the frame.
class Owner : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    // Not owned. While it is null, Update records nothing, so just the test that sets it gets a
    // trace; the vector must outlive the ticks.
    std::vector<std::string>* trace = nullptr;

protected:
    void Update() override {
        if (trace) trace->push_back("update " + std::to_string(Time::FrameCount()));
    }
};

// Counts how often it is destroyed: tells whether a routine frame was freed.
struct Witness {
    explicit Witness(int& destroyed) : _destroyed(destroyed) {}
    ~Witness() { ++_destroyed; }
    int& _destroyed;
};

Routine Steps(std::vector<std::string>& trace, int steps) {
    trace.push_back("begin");
    for (int i = 0; i < steps; ++i) {
        co_await Routine::NextFrame{};
        trace.push_back("step " + std::to_string(Time::FrameCount()));
    }
    trace.push_back("end");
}

Routine Forever(int& destroyed, int& passes) {
    // The loop below never ends by itself, so this local is destroyed just when the suspended
    // coroutine is destroyed from outside.
    Witness witness(destroyed);
    for (;;) {
        // Counted before the wait: starting the routine already gives 1, and each resumption adds
        // one.
        ++passes;
        co_await Routine::NextFrame{};
    }
}

class RoutineTest : public ::testing::Test {
protected:
    TestSupport::TestWorld t;
    // Must stay declared after the world, since members are initialised in order and this one is
    // created in it.
    Owner& owner = t.world.CreateObject("owner").AddComponent<Owner>();
};

TEST_F(RoutineTest, BodyRunsInsideStartThenOncePerFrameAfterUpdate) {
    std::vector<std::string> trace;
    owner.trace = &trace;
    t.world.Tick();  // frame 0
    // Drops what frame 0 recorded, so the trace starts with the routine's own "begin".
    trace.clear();
    RoutineHandle handle = StartRoutine(owner, Steps(trace, 2));
    EXPECT_EQ(trace, std::vector<std::string>{"begin"}) << "the first pass runs inside StartRoutine";
    EXPECT_TRUE(t.world.System<RoutineRunner>().IsRunning(handle));
    t.world.Tick(3);
    // The two waits end in frames 1 and 2, each after that frame's Update. Frame 3 shows an update
    // alone because the routine has ended.
    EXPECT_EQ(trace, (std::vector<std::string>{"begin", "update 1", "step 1", "update 2", "step 2", "end",
                                               "update 3"}));
    EXPECT_FALSE(t.world.System<RoutineRunner>().IsRunning(handle));
}

TEST_F(RoutineTest, ScaledWaitFreezesAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    int64_t scaledEnd = -1, realEnd = -1;
    // A coroutine lambda reaches its captures through the lambda object, so the lambda needs a
    // name and must live as long as the routine can resume. Calling a temporary one would leave
    // the captures dangling after the first wait.
    auto scaled = [&]() -> Routine {
        co_await Routine::WaitForSeconds{0.5f};
        scaledEnd = Time::FrameCount();
    };
    auto real = [&]() -> Routine {
        co_await Routine::WaitForSecondsRealtime{0.5f};
        realEnd = Time::FrameCount();
    };
    t.world.Tick();  // frame 0, time 0
    Time::SetTimeScale(0);
    StartRoutine(owner, scaled());
    StartRoutine(owner, real());
    t.world.Tick(120);
    // At 1/60 s a frame, half a second is 30 frames: started after frame 0, the wait ends in frame
    // 30, whatever the time scale.
    EXPECT_EQ(realEnd, 30);
    EXPECT_EQ(scaledEnd, -1);
    Time::SetTimeScale(1);
    t.world.Tick(30);
    // Game time stood still through frame 120, so the full 30 frames are still to come: 120 + 30 =
    // 150.
    EXPECT_EQ(scaledEnd, 150);
}

TEST_F(RoutineTest, WaitUntilChecksOnceAtOnceThenEveryFrame) {
    bool open = false;
    int checks = 0;
    std::string trace;
    auto body = [&]() -> Routine {
        co_await Routine::WaitUntil{[] { return true; }};
        trace += "a";
        co_await Routine::WaitUntil{[&] {
            ++checks;
            return open;
        }};
        trace += "b";
    };
    StartRoutine(owner, body());
    EXPECT_EQ(trace, "a") << "a predicate that holds costs no frame";
    t.world.Tick(5);
    EXPECT_EQ(trace, "a");
    EXPECT_EQ(checks, 6);  // once at the wait, then frames 0..4
    open = true;
    t.world.Tick();
    EXPECT_EQ(trace, "ab");
}

TEST_F(RoutineTest, GoesOnWhileInactiveAndEndsWhenItsComponentIsDestroyed) {
    int destroyed = 0, passes = 0;
    StartRoutine(owner, Forever(destroyed, passes));
    owner.GetGameObject().SetActive(false);
    owner.SetEnabled(false);
    t.world.Tick(3);
    // One pass inside StartRoutine and three from the ticks; neither the inactive object nor the
    // disabled component holds them back.
    EXPECT_EQ(passes, 4);
    t.world.Destroy(owner);
    t.world.Tick();  // the component goes at the end of this frame
    t.world.Tick(5);
    EXPECT_EQ(destroyed, 1) << "the routine's frame is freed with its owner";
    // The frame in which the owner is destroyed still gives a fifth pass; the five frames after it
    // give none.
    EXPECT_EQ(passes, 5);
    EXPECT_EQ(t.world.System<RoutineRunner>().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsItFromOutsideOrFromInside) {
    int destroyed = 0, passes = 0;
    RoutineHandle outer = StartRoutine(owner, Forever(destroyed, passes));
    t.world.Tick(2);
    StopRoutine(outer);
    // Checked before another Tick: stopping a waiting routine frees its frame inside the call.
    EXPECT_EQ(destroyed, 1);
    t.world.Tick(2);
    EXPECT_EQ(passes, 3);

    // Filled in after StartRoutine returns, but the first pass runs inside that call. The body
    // therefore waits a frame before it reads the handle, or it would stop an empty one.
    RoutineHandle self;
    int after = 0;
    auto stopsItself = [&]() -> Routine {
        Witness witness(destroyed);
        co_await Routine::NextFrame{};
        StopRoutine(self);
        ++after;  // runs on until the next wait
        co_await Routine::NextFrame{};
        ++after;
    };
    self = StartRoutine(owner, stopsItself());
    t.world.Tick(3);
    EXPECT_EQ(after, 1);
    // One release from the outer routine and one from this one, whose second increment is never
    // reached.
    EXPECT_EQ(destroyed, 2);
    StopRoutine(self);  // ended: ignored
}

TEST_F(RoutineTest, ErrorEscapingTheBodyIsLoggedAndEndsIt) {
    LogCapture log;
    int destroyed = 0;
    auto failing = [&]() -> Routine {
        Witness witness(destroyed);
        // Waiting first makes the error arise in a later frame rather than inside StartRoutine.
        co_await Routine::NextFrame{};
        throw KeyNotFoundException("no such page");
    };
    StartRoutine(owner, failing());
    t.world.Tick(2);
    ASSERT_EQ(log.Count(LogLevel::Exception), 1);
    EXPECT_EQ(log.Entries(LogLevel::Exception)[0].kind, "missing key");
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, RoutinesResumeInTheOrderTheyStarted) {
    std::string order;
    // The tag is passed by value and so is copied into each coroutine's frame; the three routines
    // share the lambda but keep their own letters.
    auto tagged = [&](char tag) -> Routine {
        for (;;) {
            co_await Routine::NextFrame{};
            order += tag;
        }
    };
    StartRoutine(owner, tagged('a'));
    StartRoutine(owner, tagged('b'));
    StartRoutine(owner, tagged('c'));
    t.world.Tick(2);
    EXPECT_EQ(order, "abcabc");
}

}  // namespace
