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
    explicit WaitAwaiter(std::shared_ptr<Wait> wait) : _wait(std::move(wait)) {}
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter() {
        if (_wait) _wait->coroutine = {};
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        World* world = World::CurrentOrNull();
        if (!world) throw InvalidOperationException("No world runs the frame loop to wait on");
        _wait->coroutine = coroutine;
        _wait->promise = &coroutine.promise();
        if (world->IsMainThread()) {
            world->System<TaskScheduler>().Add(_wait);
        } else {
            MainThreadQueue::PostTo(*world, [wait = _wait, world] { world->System<TaskScheduler>().Add(wait); });
        }
    }
    void await_resume() {
        switch (_wait->outcome) {
            case TaskScheduler::Outcome::Canceled:
                throw OperationCanceledException("The operation was canceled.");
            case TaskScheduler::Outcome::Failed:
                std::rethrow_exception(_wait->error);
            default:
                break;
        }
    }

private:
    std::shared_ptr<Wait> _wait;
};

std::shared_ptr<Wait> MakeWait(WaitKind kind, double seconds, CancellationToken token,
                               std::function<bool()> condition = {}) {
    auto wait = std::make_shared<Wait>();
    wait->kind = kind;
    wait->seconds = seconds;
    wait->token = std::move(token);
    wait->condition = std::move(condition);
    return wait;
}

}  // namespace

Task<> NextFrame(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await WaitAwaiter(MakeWait(WaitKind::NextFrame, 0, token));
}

Task<> Delay(float seconds, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await WaitAwaiter(MakeWait(WaitKind::ScaledTime, seconds, token));
}

Task<> DelayRealtime(float seconds, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    co_await WaitAwaiter(MakeWait(WaitKind::RealTime, seconds, token));
}

Task<> WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!predicate) throw ArgumentException("WaitUntil needs a predicate");
    if (predicate()) co_return;
    co_await WaitAwaiter(MakeWait(WaitKind::Condition, 0, token, std::move(predicate)));
}

}  // namespace Engine
