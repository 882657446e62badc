#pragma once

#include <chrono>

namespace Engine {

// When a window's next frame is due at a target frame rate. Deadlines follow
// each other by whole frame lengths, so waits rounded to milliseconds do not
// add up to a slower rate; a frame that ran late starts the count again
// from its end rather than rushing the frames after it.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frame rates of 0 or less mean `fallbackRate`.
    void SetRate(int framesPerSecond, int fallbackRate);
    // The deadline of the frame after the one that ends at `now`.
    Clock::time_point NextDeadline(Clock::time_point now);

private:
    Clock::duration _frame = std::chrono::microseconds(16667);
    Clock::time_point _deadline{};
};

}  // namespace Engine
