#include "ads/ads_timer.h"

#include <cmath>
#include <limits>

#include "engine/tasks/waits.h"

namespace Assets::Scripts::AD {

AdsTimer::AdsTimer(float timeToDelay) : _timeToDelay(timeToDelay), _delayTask(Engine::CompletedTask()) {}

int AdsTimer::DelayMilliseconds(float timeToDelay) {
    double ms = std::trunc(static_cast<double>(timeToDelay) * 1000.0);
    if (!(ms > 0)) return 0;
    if (ms > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(ms);
}

void AdsTimer::StartTimer() {
    int ms = DelayMilliseconds(_timeToDelay);
    // A delay of no time is a task that has already completed, not one that
    // waits for the next frame.
    _delayTask = ms > 0 ? Engine::DelayRealtime(static_cast<float>(ms / 1000.0)) : Engine::CompletedTask();
}

}  // namespace Assets::Scripts::AD
