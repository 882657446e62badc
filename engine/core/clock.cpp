/*
 * Works out how long a frame lasted, from a fixed step or from measured time, and moves real and
 * game time on.
 */
#include "engine/core/clock.h"

namespace Engine {

void Clock::BeginFrame(double realNow) {
    ++_frame;
    if (_virtual) {
        _unscaledDelta = _step;
        _realTime = static_cast<double>(_frame) * _step;
    } else {
        if (_frame == 0) {
            _realStart = realNow;
            _unscaledDelta = _targetFrameRate > 0 ? 1.0 / _targetFrameRate : 1.0 / 60.0;
        } else {
            double delta = (realNow - _realStart) - _realTime;
            // A 3 s stall gives a delta of 0.25, while RealTime still moves by the full 3 s.
            _unscaledDelta = delta > 0 ? (delta < 0.25 ? delta : 0.25) : 0.0;
        }
        _realTime = realNow - _realStart;
    }
    // Frame 0 adds nothing, so game time starts at 0.
    if (_frame > 0) _gameTime += _unscaledDelta * _timeScale;
}

}  // namespace Engine
