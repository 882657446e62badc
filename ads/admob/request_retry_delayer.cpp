#include "ads/admob/request_retry_delayer.h"

#include <algorithm>

#include "engine/tasks/waits.h"

namespace Assets::Scripts::AD {
namespace {

Engine::Task<> RunAfterTask(Engine::Task<> wait, std::function<void()> action) {
    co_await std::move(wait);
    if (action) action();
}

}  // namespace

int RequestRetryDelayer::DelayMilliseconds(int retryAttempt, int maxRetryAttempt) {
    int exponent = std::max(0, std::min(maxRetryAttempt, retryAttempt));
    exponent = std::min(exponent, 20);  // a cap far above any configured one keeps the shift defined
    return (1 << exponent) * 1000;
}

Engine::Task<> RequestRetryDelayer::Wait() {
    // The count goes on beyond the cap; only the exponent is capped. It stays
    // below overflow in a run that fails forever.
    int attempt = _retryAttempt.load();
    while (!_retryAttempt.compare_exchange_weak(attempt, attempt == INT32_MAX ? attempt : attempt + 1)) {
    }
    int milliseconds = DelayMilliseconds(std::min(attempt + 1, INT32_MAX - 1), MaxRetryAttempt);
    return Engine::DelayRealtime(static_cast<float>(milliseconds) / 1000.0f);
}

void RunAfter(Engine::Task<> wait, std::function<void()> action) {
    RunAfterTask(std::move(wait), std::move(action)).Forget();
}

}  // namespace Assets::Scripts::AD
