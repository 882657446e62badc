#pragma once

#include <coroutine>
#include <cstddef>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "engine/io/exceptions.h"
#include "engine/tasks/task.h"
#include "engine/tasks/waits.h"

namespace Engine {

class Component;
class World;
class TaskScope;

namespace Detail {

// Hands the running task's promise to its own body, without suspending.
struct ThisPromise {
    TaskPromiseBase* promise = nullptr;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> handle) noexcept {
        promise = &handle.promise();
        return false;
    }
    TaskPromiseBase& await_resume() const noexcept { return *promise; }
};

// A task's place in a scope. It lives in the frame of the wrapper that the
// scope made, so it leaves the scope however that frame ends.
class ScopeMember {
public:
    // `work` (may be null): ends the awaited work where it waits, for a
    // bound task whose awaiter the scope resumes.
    ScopeMember(TaskScope& scope, TaskPromiseBase& promise, void (*endWork)(void*) = nullptr, void* work = nullptr);
    ~ScopeMember();
    ScopeMember(const ScopeMember&) = delete;
    ScopeMember& operator=(const ScopeMember&) = delete;

    bool Ended() const { return _ended; }

private:
    friend class Engine::TaskScope;
    TaskScope* _scope;
    TaskPromiseBase* _promise;
    void (*_endWork)(void*);
    void* _work;
    bool _ended = false;
};

// Waits for `work` to complete, or for the scope to end it (true).
template <class T>
struct WorkOrScopeEnd {
    WorkOrScopeEnd(Task<T>& work, ScopeMember& member) : member(member), inner(work.operator co_await()) {}
    ScopeMember& member;
    decltype(std::declval<Task<T>&>().operator co_await()) inner;
    bool await_ready() { return inner.await_ready(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
        return inner.await_suspend(awaiting);
    }
    bool await_resume() const noexcept { return member.Ended(); }
};

}  // namespace Detail

// Owns fire-and-forget work, so that work nobody awaits still has an owner
// that knows when it ends. A component's scope (Of(component)) ends when the
// component is destroyed, the world's (Of(world)) when the world ends;
// work that must outlive the component that starts it goes into the world's.
// Main thread only.
//
// Ending a scope ends its work: a task that waits in the engine (frames,
// times, conditions, other tasks that do) is destroyed where it waits, its
// frame and locals released, and none of its code runs again. A task that
// waits on something from outside the engine (a client library that resumes
// it on its own thread) cannot be stopped there: the scope lets it go and it
// runs to its end on its own.
//
// A bound task (Bind) belongs to the scope and is awaited by a run that may
// live longer (a run in the world's scope awaiting a component's work).
// When the scope ends first, the bound task completes for that run at the
// next frame: a Task<> as if its work were done, a task with a value with
// OperationCanceledException (there is no value to give).
class TaskScope {
public:
    explicit TaskScope(World& world) : _world(&world) {}
    ~TaskScope() { End(); }
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;

    // The scope that ends with the component (made on first use).
    static TaskScope& Of(Component& component);
    // The scope that ends with the world.
    static TaskScope& Of(World& world);

    // Takes the task over. An error that escapes it is written to the debug
    // log at exception level when it ends. Spawned into a scope that has
    // ended, a task still waiting is ended at once.
    template <class T>
    void Spawn(Task<T> task) {
        if (!task.IsValid()) return;
        if (task.IsCompleted()) return std::move(task).Forget();
        Spawned(this, std::move(task)).Forget();
        if (_ended) End();
    }

    // The task as one of this scope's, for an awaiter that may outlive it.
    template <class T>
    Task<T> Bind(Task<T> task) {
        return Bound(this, std::move(task));
    }

    // Ends the work now (the scope's owner calls it when it ends); later
    // spawns end at once.
    void End();
    bool HasEnded() const { return _ended; }
    // Tasks of the scope that are still running.
    size_t RunningCount() const { return _members.size(); }

private:
    friend class Detail::ScopeMember;

    template <class T>
    static Task<> Spawned(TaskScope* scope, Task<T> work) {
        Detail::ScopeMember member(*scope, co_await Detail::ThisPromise{});
        co_await std::move(work);
    }

    template <class T>
    static void EndWork(void* work) {
        // Not completed: the reset destroys the work's frames where they wait.
        Detail::DestroyingChain() = true;
        *static_cast<Task<T>*>(work) = Task<T>();
        Detail::DestroyingChain() = false;
    }

    template <class T>
    static Task<T> Bound(TaskScope* scope, Task<T> work) {
        bool ended = false;
        if (!work.IsCompleted()) {
            if (scope->_ended) {
                EndWork<T>(&work);
                ended = true;
            } else {
                Detail::ScopeMember member(*scope, co_await Detail::ThisPromise{}, &EndWork<T>, &work);
                ended = co_await Detail::WorkOrScopeEnd<T>(work, member);
            }
        }
        if (ended) {
            // The awaiter goes on in a frame, never inside the scope's end.
            co_await NextFrame();
            if constexpr (std::is_void_v<T>)
                co_return;
            else
                throw OperationCanceledException("The task's scope has ended");
        }
        co_return co_await std::move(work);
    }

    World* _world;
    std::unordered_set<Detail::ScopeMember*> _members;
    bool _ended = false;
};

}  // namespace Engine
