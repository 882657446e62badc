#include "engine/runner/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using Engine::FramePacer;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(FramePacerTest, DeadlinesFollowEvenlyAndALateFrameStartsAgain) {
    FramePacer pacer;
    pacer.SetRate(50, 60);  // 20 ms frames
    FramePacer::Clock::time_point t0{std::chrono::seconds(100)};

    EXPECT_EQ(pacer.NextDeadline(t0), t0 + milliseconds(20));
    // A frame that woke 1 ms late (a rounded wait) does not push the next one back.
    EXPECT_EQ(pacer.NextDeadline(t0 + milliseconds(21)), t0 + milliseconds(40));
    EXPECT_EQ(pacer.NextDeadline(t0 + milliseconds(45)), t0 + milliseconds(60));
    // A frame that ran past its successor's deadline counts from its own end.
    EXPECT_EQ(pacer.NextDeadline(t0 + milliseconds(95)), t0 + milliseconds(115));

    pacer.SetRate(0, 100);  // no target rate: the fallback
    EXPECT_EQ(pacer.NextDeadline(t0 + milliseconds(115)), t0 + milliseconds(125));
    pacer.SetRate(1000, 60);
    EXPECT_EQ(pacer.NextDeadline(t0 + milliseconds(125)), t0 + milliseconds(126))
        << "a faster rate never waits longer than one of its frames";
}

}  // namespace
