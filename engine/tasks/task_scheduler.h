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

    // One pending wait; shared between the scheduler and the awaiter that
    // lives in the waiting coroutine's frame.
    struct Wait {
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

    // Main thread: the wait begins now.
    void Add(std::shared_ptr<Wait> wait);
    size_t PendingCount() const { return _waits.size(); }

    void RunPhase(FramePhase phase) override;

private:
    bool Ready(Wait& wait);

    World& _world;
    std::vector<std::shared_ptr<Wait>> _waits;
};

}  // namespace Engine
