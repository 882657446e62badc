/*
 * Checks the back-off between retries, first as a pure table of delays and then by counting the
 * frames a Wait() task needs to complete.
 */
#include <gtest/gtest.h>

#include "ads/admob/request_retry_delayer.h"
#include "tests/support/test_world.h"

namespace {

using Assets::Scripts::AD::RequestRetryDelayer;

TEST(RequestRetryDelayerTest, WaitsTwoFourEightThenEightSecondsWithTheExponentCapped) {
    struct Case {
        int attempt, max, milliseconds;
    };
    // The delay is 1000 ms times two to the power of the smaller of attempt and max: attempt 5
    // with max 1 gives 2000, attempt 0 gives 1000.
    const Case cases[] = {{1, 3, 2000}, {2, 3, 4000}, {3, 3, 8000}, {4, 3, 8000}, {1000, 3, 8000},
                          {1, 1, 2000}, {5, 1, 2000}, {0, 3, 1000}, {6, 6, 64000}};
    for (const Case& c : cases)
        EXPECT_EQ(RequestRetryDelayer::DelayMilliseconds(c.attempt, c.max), c.milliseconds)
            << c.attempt << " of max " << c.max;
}

// Each Wait() counts a failure; the task ends after its delay on the real
// clock (time scale 0 does not slow it); Reset() starts again from 2 s.
TEST(RequestRetryDelayerTest, EachWaitEndsAfterItsDelayOnTheRealClockAndResetStartsOver) {
    TestSupport::TestWorld env(0.01);
    Engine::World& world = env.world;
    world.GetClock().SetTimeScale(0);
    RequestRetryDelayer delayer(3);
    world.Tick();

    auto framesUntilDone = [&](Engine::Task<> wait) {
        int frames = 0;
        // The bound of 5000 frames turns a wait that never ends into a wrong count instead of a
        // hanging test.
        while (!wait.IsCompleted() && frames < 5000) {
            world.Tick();
            ++frames;
        }
        return frames;
    };
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(framesUntilDone(delayer.Wait()));
    EXPECT_EQ(delayer.RetryAttempt(), 4) << "the count goes on beyond the cap";
    delayer.Reset();
    frames.push_back(framesUntilDone(delayer.Wait()));
    // At 0.01 s a frame, 2 s take 200 frames; the fourth wait stays at 800 because the exponent
    // stops at 3.
    EXPECT_EQ(frames, (std::vector<int>{200, 400, 800, 800, 200}));
}

}  // namespace
