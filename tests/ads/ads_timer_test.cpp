/*
 * Checks the cool-down timer in two parts: the conversion of seconds to whole milliseconds, and
 * the running timer against a world clock stepped in fixed frames.
 */
#include <gtest/gtest.h>

#include "ads/ads_timer.h"
#include "tests/support/test_world.h"

using Assets::Scripts::AD::AdsTimer;

TEST(AdsTimerTest, DelayIsWholeMillisecondsTruncatedTowardZero) {
    struct Case {
        float seconds;
        int ms;
    };
    // 1.2345 s is 1234.5 ms and becomes 1234; a negative time becomes 0, not a negative delay.
    for (Case c : std::vector<Case>{{5.0f, 5000}, {1.2345f, 1234}, {0.0019f, 1}, {0.0009f, 0}, {0.0f, 0}, {-3.0f, 0}})
        EXPECT_EQ(AdsTimer::DelayMilliseconds(c.seconds), c.ms) << c.seconds;
}

TEST(AdsTimerTest, EndedAtConstructionThenRunsOnRealTimeWhateverTheTimeScale) {
    TestSupport::TestWorld env(0.1);
    AdsTimer timer(1.0f);
    EXPECT_TRUE(timer.IsTimerEnd());
    env.world.Tick();
    timer.StartTimer();
    EXPECT_FALSE(timer.IsTimerEnd());
    env.world.GetClock().SetTimeScale(0);
    env.world.Tick(9);  // 0.9 s of real time
    EXPECT_FALSE(timer.IsTimerEnd());
    // Eleven frames make 1.1 s, so the checks avoid the exact 1.0 s boundary.
    env.world.Tick(2);
    EXPECT_TRUE(timer.IsTimerEnd());
}

TEST(AdsTimerTest, ACoolDownUnderOneMillisecondHasEndedAtOnce) {
    TestSupport::TestWorld env;
    // 0.0004 s truncates to 0 ms, the same as no cool-down.
    for (float seconds : {0.0f, 0.0004f}) {
        AdsTimer timer(seconds);
        timer.StartTimer();
        EXPECT_TRUE(timer.IsTimerEnd()) << seconds;
    }
}

TEST(AdsTimerTest, StartingAgainReplacesTheRunningCoolDown) {
    TestSupport::TestWorld env(0.1);
    AdsTimer timer(0.5f);
    env.world.Tick();
    timer.StartTimer();
    env.world.Tick(4);
    timer.StartTimer();  // 0.5 s from now, not from the first start
    env.world.Tick(3);
    // 0.7 s have passed since the first start but only 0.3 s since the second; three more frames
    // make 0.6 s.
    EXPECT_FALSE(timer.IsTimerEnd());
    env.world.Tick(3);
    EXPECT_TRUE(timer.IsTimerEnd());
}
