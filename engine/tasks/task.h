#pragma once

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

namespace Engine {

class World;
template <class T = void>
class Task;

namespace Detail {

enum : uint8_t { TASK_COMPLETED = 1, TASK_AWAITED = 2, TASK_DETACHED = 4, TASK_OBSERVED = 8 };

class TaskPromiseBase;

// Where an awaiting coroutine continues: the world it belongs to (by
// identity, so that a world that has ended is never touched) and that
// world's main thread.
struct ContinuationTarget {
    uint64_t world = 0;
    std::thread::id mainThread;
};
// Continues `continuation` after a task completed: on the target's main
// thread (or with no target) it is returned for symmetric transfer; from
// another thread it is posted to the world (dropped once that has ended) and
// a no-op handle is returned.
std::coroutine_handle<> ContinueOnMainThread(const ContinuationTarget& target,
                                             std::coroutine_handle<> continuation) noexcept;
// The world that work begun on the calling thread belongs to.
ContinuationTarget CurrentContinuationTarget() noexcept;
void LogEscapedError(const std::exception_ptr& error) noexcept;
void ThrowAwaitedTwice();
// True while the world tears a detached chain of tasks down.
bool& DestroyingChain() noexcept;

class TaskPromiseBase {
public:
    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept {
            return static_cast<TaskPromiseBase&>(handle.promise()).OnFinalSuspend(handle);
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _error = std::current_exception(); }

    bool IsCompleted() const { return _state.load(std::memory_order_acquire) & TASK_COMPLETED; }
    bool IsFaulted() const { return IsCompleted() && _error; }
    const std::exception_ptr& Error() const { return _error; }
    void MarkObserved() { _state.fetch_or(TASK_OBSERVED, std::memory_order_relaxed); }

    // Registers the awaiting coroutine; false when the task completed meanwhile
    // (the awaiter then goes on without suspending).
    bool SetContinuation(std::coroutine_handle<> continuation, TaskPromiseBase* parent) {
        if (_state.load(std::memory_order_acquire) & TASK_AWAITED) ThrowAwaitedTwice();
        _continuation = continuation;
        _parent = parent;
        _continuationTarget = CurrentContinuationTarget();
        uint8_t previous = _state.fetch_or(TASK_AWAITED, std::memory_order_acq_rel);
        return !(previous & TASK_COMPLETED);
    }
    // The owner lets go: a completed frame is destroyed now, a running one
    // destroys itself when it completes.
    void Detach(std::coroutine_handle<> self) noexcept;

    // The outermost task of the chain of awaiters that ends in this one.
    TaskPromiseBase& Top() noexcept {
        TaskPromiseBase* top = this;
        while (top->_parent) top = top->_parent;
        return *top;
    }
    bool IsDetached() const { return _state.load(std::memory_order_acquire) & TASK_DETACHED; }
    // The task awaiting this one, if any (main thread).
    TaskPromiseBase* Parent() const { return _parent; }
    std::coroutine_handle<> Self() const { return _self; }

protected:
    std::coroutine_handle<> OnFinalSuspend(std::coroutine_handle<> self) noexcept;

    std::atomic<uint8_t> _state{0};
    std::coroutine_handle<> _self;
    std::coroutine_handle<> _continuation;
    TaskPromiseBase* _parent = nullptr;  // the awaiting task, when a task awaits it
    ContinuationTarget _continuationTarget;
    std::exception_ptr _error;

    template <class>
    friend class Engine::Task;
};

template <class T>
class TaskPromise : public TaskPromiseBase {
public:
    Task<T> get_return_object() noexcept;
    template <class U>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        _value.emplace(std::forward<U>(value));
    }
    T& Value() { return *_value; }

private:
    std::optional<T> _value;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace Detail

// An asynchronous operation with a result of type T (void: none), written as a
// C++20 coroutine (co_await, co_return).
// Ordering guarantees:
// - Eager: the body runs inside the call, up to its first suspension.
// - After that, it resumes only on the main thread's frame loop: waits
//   resume it in the Continuations phase; when it completes on the main
//   thread, its awaiter continues at once, inside that completion; when it
//   completes on another thread, its awaiter continues at the next frame's
//   EarlyUpdate through the main-thread queue.
// - co_await on a completed task goes on without suspending; it returns the
//   result or rethrows the task's error. A task may be awaited once.
// - Move-only. Dropping a task that has not completed does not stop it: it
//   runs on and frees itself when it ends (it is owned by no component, so it
//   outlives the object that started it). Work that should end with its
//   component or its world is spawned into their TaskScope instead.
// - An error that nobody reads (by co_await or Result()) is written to the
//   debug log at exception level when the task is dropped or, for a dropped
//   or forgotten task, when it ends.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsCompleted() const { return _handle && _handle.promise().IsCompleted(); }
    bool IsFaulted() const { return _handle && _handle.promise().IsFaulted(); }
    bool IsCanceled() const;
    // The result of a completed task; rethrows its error. Throws
    // InvalidOperationException when the task has not completed.
    decltype(auto) Result() {
        RequireCompleted();
        auto& promise = _handle.promise();
        promise.MarkObserved();
        if (promise.Error()) std::rethrow_exception(promise.Error());
        if constexpr (!std::is_void_v<T>) return (promise.Value());
    }

    // Fire and forget: the task runs on by itself; an error that escapes it
    // is written to the debug log at exception level (at once when it has
    // already failed).
    void Forget() && { Reset(); }

    auto operator co_await() && noexcept { return Awaiter{_handle}; }
    auto operator co_await() & noexcept { return Awaiter{_handle}; }

private:
    struct Awaiter {
        Handle handle;
        bool await_ready() const {
            if (!handle) ThrowInvalid();
            return handle.promise().IsCompleted();
        }
        template <class P>
        bool await_suspend(std::coroutine_handle<P> awaiting) {
            Detail::TaskPromiseBase* parent = nullptr;
            if constexpr (std::is_base_of_v<Detail::TaskPromiseBase, P>) parent = &awaiting.promise();
            return handle.promise().SetContinuation(awaiting, parent);
        }
        decltype(auto) await_resume() {
            auto& promise = handle.promise();
            promise.MarkObserved();
            if (promise.Error()) std::rethrow_exception(promise.Error());
            if constexpr (!std::is_void_v<T>) return std::move(promise.Value());
        }
    };

    friend class Detail::TaskPromise<T>;
    explicit Task(Handle handle) : _handle(handle) {}
    void Reset() noexcept {
        if (auto handle = std::exchange(_handle, {})) {
            if (Detail::DestroyingChain() && !handle.promise().IsCompleted())
                handle.destroy();
            else
                handle.promise().Detach(handle);
        }
    }
    void RequireCompleted() const {
        if (!IsCompleted()) ThrowInvalid();
    }
    [[noreturn]] static void ThrowInvalid();

    Handle _handle;
};

namespace Detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    _self = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    _self = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
[[noreturn]] void ThrowTaskNotCompleted();
bool IsCancellationError(const std::exception_ptr& error) noexcept;
}  // namespace Detail

template <class T>
void Task<T>::ThrowInvalid() {
    Detail::ThrowTaskNotCompleted();
}

template <class T>
bool Task<T>::IsCanceled() const {
    return IsFaulted() && Detail::IsCancellationError(_handle.promise().Error());
}

// A task that has already completed.
Task<> CompletedTask();
template <class T>
Task<std::decay_t<T>> FromResult(T value) {
    co_return std::move(value);
}
// A task that has already failed with `error`.
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
    co_await std::suspend_never{};
    std::rethrow_exception(error);
}

}  // namespace Engine
