/*
 * Steps a running deadline by one frame length and pulls it to `now` plus one frame when it has
 * fallen behind or lies too far ahead.
 */
#include "engine/runner/frame_pacer.h"

namespace Engine {

void FramePacer::SetRate(int framesPerSecond, int fallbackRate) {
    int rate = framesPerSecond > 0 ? framesPerSecond : fallbackRate;
    _frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::Clock::time_point FramePacer::NextDeadline(Clock::time_point now) {
    _deadline += _frame;
    if (_deadline <= now || _deadline > now + _frame) _deadline = now + _frame;
    return _deadline;
}

}  // namespace Engine
