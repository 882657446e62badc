#include "engine/tasks/task.h"

#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/schedule/main_thread_queue.h"

namespace Engine::Detail {

std::coroutine_handle<> ContinueOnMainThread(World* world, std::coroutine_handle<> continuation) noexcept {
    if (!world || world->IsMainThread()) return continuation;
    try {
        MainThreadQueue::PostTo(*world, [continuation] { continuation.resume(); });
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    return std::noop_coroutine();
}

World* CurrentWorldOnMainThread() noexcept { return World::CurrentOrNull(); }

void LogEscapedError(const std::exception_ptr& error) noexcept { Log::Exception(error); }

void ThrowAwaitedTwice() { throw InvalidOperationException("A task can be awaited only once"); }

void ThrowTaskNotCompleted() { throw InvalidOperationException("The task has not completed"); }

bool IsCancellationError(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool& DestroyingChain() noexcept {
    thread_local bool destroying = false;
    return destroying;
}

void TaskPromiseBase::Detach(std::coroutine_handle<> self) noexcept {
    uint8_t previous = _state.fetch_or(TASK_DETACHED, std::memory_order_acq_rel);
    if (previous & TASK_COMPLETED) {
        if (_error && !(previous & TASK_OBSERVED)) LogEscapedError(_error);
        self.destroy();
    }
}

std::coroutine_handle<> TaskPromiseBase::OnFinalSuspend(std::coroutine_handle<> self) noexcept {
    uint8_t previous = _state.fetch_or(TASK_COMPLETED, std::memory_order_acq_rel);
    if (previous & TASK_DETACHED) {
        // Nobody holds the task: it ends here, and so does its frame.
        if (_error && !(previous & TASK_OBSERVED)) LogEscapedError(_error);
        self.destroy();
        return std::noop_coroutine();
    }
    if (previous & TASK_AWAITED) return ContinueOnMainThread(_continuationWorld, _continuation);
    return std::noop_coroutine();
}

}  // namespace Engine::Detail

namespace Engine {

Task<> CompletedTask() { co_return; }

}  // namespace Engine
