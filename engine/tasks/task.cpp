/*
 * Ends tasks and hands control back to their awaiters. A task's owner and its body may finish on
 * different threads, so they meet through one atomic byte: each sets its own bit and reads the
 * earlier value, and whichever comes second frees the frame. An awaiter's target, recorded as it
 * suspends, decides between direct transfer and posting to its world.
 */
#include "engine/tasks/task.h"

#include "engine/core/world.h"
#include "engine/core/world_sender.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"

namespace Engine::Detail {

std::coroutine_handle<> ContinueOnMainThread(const ContinuationTarget& target,
                                             std::coroutine_handle<> continuation) noexcept {
    if (target.world == 0 || target.mainThread == std::this_thread::get_id()) return continuation;
    try {
        WorldSender::ForWorld(target.world).Post([continuation] { continuation.resume(); });
    } catch (...) {
        World::LogCurrentError();
    }
    return std::noop_coroutine();
}

ContinuationTarget CurrentContinuationTarget() noexcept {
    if (World* world = World::CurrentOrNull()) return {world->Id(), world->MainThreadId()};
    try {
        WorldSender sender = WorldSender::ForThisThread();
        return {sender.Id(), sender.MainThreadId()};
    } catch (...) {
        // World 0 makes ContinueOnMainThread resume the awaiter on whichever thread completes the
        // task.
        return {};
    }
}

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
    // Per thread, so unfinished tasks dropped on other threads meanwhile still detach.
    thread_local bool destroying = false;
    return destroying;
}

void TaskPromiseBase::Detach(std::coroutine_handle<> self) noexcept {
    // A finished, unawaited task has state 1, so its frame is freed here; a running one gives 0,
    // and OnFinalSuspend frees it later.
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
    // Without the awaited bit no member is read, since the owner may already be destroying the
    // frame on another thread.
    if (previous & TASK_AWAITED) return ContinueOnMainThread(_continuationTarget, _continuation);
    return std::noop_coroutine();
}

}  // namespace Engine::Detail

namespace Engine {

Task<> CompletedTask() { co_return; }

}  // namespace Engine
