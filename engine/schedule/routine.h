#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace Engine {

// A routine: a coroutine that a component runs across frames.
//
//   Routine Blink() {
//       for (;;) {
//           co_await Routine::WaitForSeconds{0.5f};
//           ...
//       }
//   }
//   StartRoutine(*this, Blink());
//
// It may wait for:
//   Routine::NextFrame{}                 the next frame;
//   Routine::WaitForSeconds{s}           s seconds of scaled game time (frozen at time scale 0);
//   Routine::WaitForSecondsRealtime{s}   s seconds of real time;
//   Routine::WaitUntil{predicate}        the predicate to answer true;
//   any object with IsCompleted() and Result() (a Task): its completion; the
//                                        value of co_await is its Result().
// Ordering guarantees:
// - The body runs inside StartRoutine up to its first wait.
// - Later it resumes in the Continuations phase (after the frame's Update
//   calls), never in the frame in which it began the wait, except that a
//   predicate or task that is already satisfied when the wait begins does not
//   suspend at all.
// - Routines resume in the order they were started.
// - A routine goes on while its owner's object is inactive or the owner is
//   disabled, and ends (its frame destroyed, locals released) when the owner
//   is destroyed or StopRoutine is called; it never resumes after either.
// - An error escaping the body is logged at exception level and ends it.
class Routine {
public:
    struct NextFrame {};
    struct WaitForSeconds {
        float seconds = 0;
    };
    struct WaitForSecondsRealtime {
        float seconds = 0;
    };
    struct WaitUntil {
        std::function<bool()> predicate;
    };

    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for; read by the runner.
    struct Wait {
        enum class Kind { None, NextFrame, ScaledTime, RealTime, Condition };
        Kind kind = Kind::None;
        int64_t frame = 0;   // the frame in which the wait began
        double until = 0;    // game or real time at which it ends
        std::function<bool()> condition;
    };

    class promise_type {
    public:
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame);
        Suspend await_transform(WaitForSeconds wait);
        Suspend await_transform(WaitForSecondsRealtime wait);
        Suspend await_transform(WaitUntil wait);

        template <class T>
            requires requires(T& t) {
                { t.IsCompleted() } -> std::convertible_to<bool>;
                t.Result();
            }
        auto await_transform(T&& task) {
            struct Awaiter {
                promise_type& promise;
                std::remove_reference_t<T>& task;
                bool await_ready() { return task.IsCompleted(); }
                void await_suspend(std::coroutine_handle<>) {
                    promise.BeginWait(Wait::Kind::Condition, 0, [t = &task] { return t->IsCompleted(); });
                }
                decltype(auto) await_resume() { return task.Result(); }
            };
            return Awaiter{*this, task};
        }

        std::exception_ptr error;
        Wait wait;
        World* world = nullptr;

    private:
        void BeginWait(Wait::Kind kind, double seconds, std::function<bool()> condition);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(_handle); }
    // Hands the coroutine over (to the runner).
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// Names one started routine; stays valid (and harmless) after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Runs the world's routines in the Continuations phase.
class RoutineRunner : public FrameSystem {
public:
    explicit RoutineRunner(World& world);
    ~RoutineRunner() override;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    void RunPhase(FramePhase phase) override;

private:
    struct Entry {
        uint64_t id = 0;
        Engine::Handle<Component> owner;
        const Component* ownerKey = nullptr;
        Routine::Handle coroutine;
        bool running = false;   // inside resume(): destroyed when it returns
        bool stopped = false;
    };
    bool Ready(const Routine::Wait& wait) const;
    // Resumes the entry; false when it has ended and is gone.
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    World& _world;
    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
    int _depth = 0;
};

// Starts a routine owned by `owner` on the owner's world.
RoutineHandle StartRoutine(Component& owner, Routine routine);
// On the current world; a handle of a routine that has ended is ignored.
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component& owner);

}  // namespace Engine
