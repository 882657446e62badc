#pragma once

#include "engine/tasks/task.h"

namespace Assets::Scripts::AD {

// The cool-down between full-screen advertisements, on real time: the time
// scale of 0 during an advertisement does not slow it.
class AdsTimer {
public:
    explicit AdsTimer(float timeToDelay);

    // The delay task has completed; true before the first StartTimer().
    bool IsTimerEnd() const { return _delayTask.IsCompleted(); }
    // Starts a new cool-down of timeToDelay seconds, in whole milliseconds
    // truncated toward zero (a delay under one millisecond has ended at once).
    // A cool-down still running is replaced.
    void StartTimer();

    // The cool-down in whole milliseconds, as StartTimer uses it.
    static int DelayMilliseconds(float timeToDelay);

private:
    const float _timeToDelay;
    Engine::Task<> _delayTask;
};

}  // namespace Assets::Scripts::AD
