#pragma once

#include <cstdint>

namespace Engine {

// Frame timing. In virtual mode (tests and headless runs) frame N starts at
// real time N x step and every frame lasts `step`, the first included; the
// game clock advances by the frame time times the time scale. In real mode
// the frame loop feeds the measured real time.
class Clock {
public:
    void SetVirtual(double step) { _virtual = true; _step = step; }
    void SetReal() { _virtual = false; }
    bool IsVirtual() const { return _virtual; }
    double Step() const { return _step; }

    // Starts the next frame; `realNow` is read only in real mode.
    void BeginFrame(double realNow);

    int64_t FrameCount() const { return _frame; }  // -1 before the first frame
    double RealTime() const { return _realTime; }
    double GameTime() const { return _gameTime; }
    float DeltaTime() const { return static_cast<float>(_unscaledDelta * _timeScale); }
    float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
    float TimeScale() const { return _timeScale; }
    // A scale of 0 stops scaled time only; real time goes on.
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

private:
    bool _virtual = true;
    double _step = 1.0 / 60.0;
    int64_t _frame = -1;
    double _realTime = 0;
    double _realStart = 0;
    double _gameTime = 0;
    double _unscaledDelta = 0;
    float _timeScale = 1;
    int _targetFrameRate = -1;
};

}  // namespace Engine
