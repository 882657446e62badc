#include "engine/tasks/waits.h"

#include <atomic>
#include <memory>
#include <utility>

#include "engine/core/world_sender.h"
#include "engine/io/exceptions.h"
#include "engine/tasks/task_scheduler.h"

namespace Engine {
namespace {

using Wait = TaskScheduler::Wait;
using WaitKind = TaskScheduler::WaitKind;

// Carries a wait begun on another thread to the main thread's scheduler.
// When the world ends before the main thread takes it, nothing will ever
// resume the wait: a chain of tasks that nobody holds is freed then, as the
// scheduler frees the chains it holds when it ends.
class WaitHandOver {
public:
    explicit WaitHandOver(Wait& wait) : _wait(&wait) {}
    WaitHandOver(const WaitHandOver&) = delete;
    WaitHandOver& operator=(const WaitHandOver&) = delete;
    ~WaitHandOver() {
        Wait* wait = _wait.exchange(nullptr);
        if (!wait || !wait->coroutine || !wait->promise) return;
        Detail::TaskPromiseBase& top = wait->promise->Top();
        if (!top.IsDetached()) return;
        Detail::DestroyingChain() = true;
        top.Self().destroy();
        Detail::DestroyingChain() = false;
    }

    // On the world's main thread, in its frame.
    void AddTo(World& world) {
        if (Wait* wait = _wait.exchange(nullptr)) TaskScheduler::Of(world).Add(*wait);
    }
    // The wait's frame is going away first.
    void Forget() { _wait.store(nullptr); }

private:
    std::atomic<Wait*> _wait;
};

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
        if (auto handOver = _handOver.lock()) handOver->Forget();
        if (_wait.scheduler && _wait.coroutine) _wait.scheduler->Withdraw(_wait);
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> coroutine) {
        if (World* world = World::CurrentOrNull()) {
            _wait.coroutine = coroutine;
            _wait.promise = &coroutine.promise();
            TaskScheduler::Of(*world).Add(_wait);
            return;
        }
        // Only the world's main thread may touch its scheduler; the frame
        // stays suspended until then, so the wait outlives the hand-over.
        WorldSender sender = WorldSender::ForThisThread();
        if (!sender.IsAlive()) throw InvalidOperationException("No world runs the frame loop to wait on");
        _wait.coroutine = coroutine;
        _wait.promise = &coroutine.promise();
        auto handOver = std::make_shared<WaitHandOver>(_wait);
        _handOver = handOver;
        if (!sender.Post([handOver] { handOver->AddTo(World::Current()); })) {
            // The world ended meanwhile: the wait fails here, inside the call.
            handOver->Forget();
            _wait.coroutine = {};
            throw InvalidOperationException("The world to wait on has ended");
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
    std::weak_ptr<WaitHandOver> _handOver;  // while a hand-over from another thread is on its way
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
