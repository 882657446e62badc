#include "engine/tasks/task_scheduler.h"

#include "engine/io/log.h"
#include "engine/schedule/main_thread_queue.h"
#include "engine/schedule/routine.h"
#include "engine/tasks/task.h"

namespace Engine {
namespace {
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

TaskScheduler::TaskScheduler(World& world) : _world(world) {
    // Made first, so that they are torn down first: routines release the
    // tasks they poll before the pending waits are cleared below.
    world.System<MainThreadQueue>();
    world.System<RoutineRunner>();
}

TaskScheduler::~TaskScheduler() {
    // The world ends: free every chain of tasks that nobody holds any more
    // (they can never resume), without running their code. A chain still held
    // by a task object is left to it.
    auto waits = std::move(_waits);
    for (auto& wait : waits) {
        if (!wait->coroutine || !wait->promise) continue;
        Detail::TaskPromiseBase& top = wait->promise->Top();
        if (!top.IsDetached()) continue;
        Detail::DestroyingChain() = true;
        top.Self().destroy();
        Detail::DestroyingChain() = false;
    }
}

void TaskScheduler::Add(std::shared_ptr<Wait> wait) {
    const Clock& clock = _world.GetClock();
    wait->frame = clock.FrameCount();
    if (wait->kind == WaitKind::ScaledTime) wait->until = clock.GameTime() + wait->seconds;
    if (wait->kind == WaitKind::RealTime) wait->until = clock.RealTime() + wait->seconds;
    _waits.push_back(std::move(wait));
}

bool TaskScheduler::Ready(Wait& wait) {
    const Clock& clock = _world.GetClock();
    if (clock.FrameCount() <= wait.frame) return false;
    if (wait.token.IsCancellationRequested()) {
        wait.outcome = Outcome::Canceled;
        return true;
    }
    bool done = true;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            break;
        case WaitKind::ScaledTime:
            done = clock.GameTime() + TIME_EPSILON >= wait.until;
            break;
        case WaitKind::RealTime:
            done = clock.RealTime() + TIME_EPSILON >= wait.until;
            break;
        case WaitKind::Condition:
            try {
                done = wait.condition();
            } catch (...) {
                wait.error = std::current_exception();
                wait.outcome = Outcome::Failed;
                return true;
            }
            break;
    }
    if (done) wait.outcome = Outcome::Done;
    return done;
}

void TaskScheduler::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Continuations || _waits.empty()) return;
    // Waits begun while this pass runs land in _waits and wait for a later frame.
    std::vector<std::shared_ptr<Wait>> current;
    current.swap(_waits);
    std::vector<std::shared_ptr<Wait>> kept;
    kept.reserve(current.size());
    for (auto& wait : current) {
        if (!wait->coroutine) continue;
        if (!Ready(*wait)) {
            kept.push_back(std::move(wait));
            continue;
        }
        auto coroutine = std::exchange(wait->coroutine, {});
        try {
            coroutine.resume();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    for (auto& wait : _waits) kept.push_back(std::move(wait));
    _waits = std::move(kept);
}

}  // namespace Engine
