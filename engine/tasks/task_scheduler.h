#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/tasks/cancellation.h"

namespace Engine {

namespace Detail {
class TaskPromiseBase;
}

// Resumes the coroutines that wait for frames, times, conditions or
// cancellation, in the Continuations phase. Made on the main thread on first
// use; it makes the world's main-thread queue and routine runner before
// itself, so they exist for any thread and end before it.
class TaskScheduler : public FrameSystem {
public:
    enum class WaitKind { NextFrame, ScaledTime, RealTime, Condition };
    enum class Outcome { Pending, Done, Canceled, Failed };

    // One pending wait. It lives in the waiting coroutine's frame; the
    // scheduler refers to it from Add() until it resumes the coroutine, and
    // a frame destroyed before that withdraws it.
    struct Wait {
        TaskScheduler* scheduler = nullptr;
        size_t index = 0;  // slot in the scheduler's list
        WaitKind kind = WaitKind::NextFrame;
        double seconds = 0;
        double until = 0;
        int64_t frame = 0;
        std::function<bool()> condition;
        CancellationToken token;
        std::coroutine_handle<> coroutine;  // empty once resumed or destroyed
        Detail::TaskPromiseBase* promise = nullptr;
        Outcome outcome = Outcome::Pending;
        std::exception_ptr error;
    };

    explicit TaskScheduler(World& world);
    ~TaskScheduler() override;

    // The scheduler of `world`, made on first use; main thread only.
    static TaskScheduler& Of(World& world);

    // Main thread: the wait begins now.
    void Add(Wait& wait);
    // Main thread: the wait's frame is going away before it was resumed.
    void Withdraw(Wait& wait);
    size_t PendingCount() const;
    // Main thread: the waits not yet resumed (those of a pass under way included).
    std::vector<Wait*> PendingWaits() const;

    void RunPhase(FramePhase phase) override;

private:
    bool Ready(Wait& wait);

    World& _world;
    std::vector<Wait*> _waits;    // null: withdrawn
    std::vector<Wait*> _resuming;  // the list being worked through this frame
    size_t _withdrawn = 0;
};

}  // namespace Engine
