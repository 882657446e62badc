#pragma once

#include <atomic>
#include <functional>

#include "engine/tasks/task.h"

namespace Assets::Scripts::AD {

// The growing wait between failed advertisement loads: after the n-th
// failure in a row, 2^min(n, MaxRetryAttempt) seconds of real time, in whole
// milliseconds. Reset() after a success starts again from 2 seconds. The
// count may be changed from the ad client's thread.
class RequestRetryDelayer {
public:
    explicit RequestRetryDelayer(int maxRetryAttempt) : MaxRetryAttempt(maxRetryAttempt) {}

    const int MaxRetryAttempt;

    // Counts one more failure and returns the wait for it. Any thread.
    Engine::Task<> Wait();
    void Reset() { _retryAttempt = 0; }

    int RetryAttempt() const { return _retryAttempt; }
    // The wait after the attempt-th failure in a row, in milliseconds.
    static int DelayMilliseconds(int retryAttempt, int maxRetryAttempt);

private:
    std::atomic<int> _retryAttempt{0};
};

// Runs `action` once `wait` has completed (on the main thread). Fire and
// forget; an error of the wait is logged at exception level.
void RunAfter(Engine::Task<> wait, std::function<void()> action);

}  // namespace Assets::Scripts::AD
