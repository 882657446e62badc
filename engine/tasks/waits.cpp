#include "engine/tasks/waits.h"

#include "engine/io/exceptions.h"
#include "engine/schedule/main_thread_queue.h"
#include "engine/tasks/task_scheduler.h"

namespace Engine {
namespace {

using Wait = TaskScheduler::Wait;
using WaitKind = TaskScheduler::WaitKind;

// Suspends the waiting task until the scheduler has decided its wait. It
// lives in the task's frame: destroying the frame withdraws the wait.
class WaitAwaiter {
public:
    WaitAwaiter(WaitKind kind, double seconds, CancellationToken token, std::function<bool()> condition = {}) {
        _wait.kind = kind;
        _wait.seconds = seconds;
        _wait.token = std::move(token);
        _wait.condition = std::move(condition);
    }
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter() {
        if (_wait.scheduler && _wait.coroutine) _wait.scheduler->Withdraw(_wait);
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        World* world = World::CurrentOrNull();
        if (!world) throw InvalidOperationException("No world runs the frame loop to wait on");
        _wait.coroutine = coroutine;
        _wait.promise = &coroutine.promise();
        if (world->IsMainThread()) {
            TaskScheduler::Of(*world).Add(_wait);
        } else {
            // Only the main thread may touch the scheduler; the frame stays
            // suspended until then, so the wait outlives the hand-over.
            MainThreadQueue::PostTo(*world, [wait = &_wait, world] { TaskScheduler::Of(*world).Add(*wait); });
        }
    }
    void await_resume() {
        switch (_wait.outcome) {
            case TaskScheduler::Outcome::Canceled:
                throw OperationCanceledException("The operation was canceled.");
            case TaskScheduler::Outcome::Failed:
                std::rethrow_exception(_wait.error);
            default:
                break;
        }
    }

private:
    Wait _wait;
};

}  // namespace

Task<> NextFrame(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await WaitAwaiter(WaitKind::NextFrame, 0, std::move(token));
}

Task<> Delay(float seconds, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await WaitAwaiter(WaitKind::ScaledTime, seconds, std::move(token));
}

Task<> DelayRealtime(float seconds, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await WaitAwaiter(WaitKind::RealTime, seconds, std::move(token));
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!predicate) throw ArgumentException("WaitUntil needs a predicate");
    if (predicate()) co_return;
    co_await WaitAwaiter(WaitKind::Condition, 0, std::move(token), std::move(predicate));
}

}  // namespace Engine
