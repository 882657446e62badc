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

namespace {
// The scheduler last asked for, so that each wait skips the world's lookup.
// Main thread only.
World* g_cachedWorld = nullptr;
TaskScheduler* g_cachedScheduler = nullptr;
}  // namespace

TaskScheduler& TaskScheduler::Of(World& world) {
    if (g_cachedWorld != &world) {
        g_cachedScheduler = &world.System<TaskScheduler>();
        g_cachedWorld = &world;
    }
    return *g_cachedScheduler;
}

TaskScheduler::~TaskScheduler() {
    if (g_cachedScheduler == this) g_cachedWorld = nullptr, g_cachedScheduler = nullptr;
    // The world ends: free every chain of tasks that nobody holds any more
    // (they can never resume), without running their code. A chain still held
    // by a task object is left to it. Destroying a chain withdraws its wait,
    // which clears its slot here.
    for (size_t i = 0; i < _waits.size(); ++i) {
        Wait* wait = _waits[i];
        if (!wait || !wait->coroutine || !wait->promise) continue;
        Detail::TaskPromiseBase& top = wait->promise->Top();
        if (!top.IsDetached()) continue;
        Detail::DestroyingChain() = true;
        top.Self().destroy();
        Detail::DestroyingChain() = false;
    }
    for (Wait* wait : _waits)
        if (wait) wait->scheduler = nullptr;
}

void TaskScheduler::Add(Wait& wait) {
    const Clock& clock = _world.GetClock();
    wait.frame = clock.FrameCount();
    if (wait.kind == WaitKind::ScaledTime) wait.until = clock.GameTime() + wait.seconds;
    if (wait.kind == WaitKind::RealTime) wait.until = clock.RealTime() + wait.seconds;
    wait.scheduler = this;
    wait.index = _waits.size();
    _waits.push_back(&wait);
}

void TaskScheduler::Withdraw(Wait& wait) {
    wait.scheduler = nullptr;
    // During a pass the wait may sit in the list being worked through.
    if (wait.index < _resuming.size() && _resuming[wait.index] == &wait) {
        _resuming[wait.index] = nullptr;
        return;
    }
    if (wait.index < _waits.size() && _waits[wait.index] == &wait) {
        _waits[wait.index] = nullptr;
        ++_withdrawn;
    }
}

size_t TaskScheduler::PendingCount() const { return _waits.size() - _withdrawn; }

std::vector<TaskScheduler::Wait*> TaskScheduler::PendingWaits() const {
    std::vector<Wait*> result;
    for (const auto* list : {&_resuming, &_waits})
        for (Wait* wait : *list)
            if (wait && wait->coroutine) result.push_back(wait);
    return result;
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
    // Waits begun while this pass runs land in _waits and wait for a later
    // frame; the ones still pending are put back in front of them, in order.
    _resuming.swap(_waits);
    _waits.clear();
    _withdrawn = 0;
    std::vector<Wait*> kept;
    kept.reserve(_resuming.size());
    for (size_t i = 0; i < _resuming.size(); ++i) {
        Wait* wait = _resuming[i];
        if (!wait) continue;
        if (!Ready(*wait)) {
            kept.push_back(wait);
            continue;
        }
        // The wait lives in the frame being resumed: not touched afterwards.
        _resuming[i] = nullptr;
        wait->scheduler = nullptr;
        auto coroutine = std::exchange(wait->coroutine, {});
        try {
            coroutine.resume();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    _resuming.clear();
    for (Wait* wait : _waits)
        if (wait) kept.push_back(wait);
    _waits.swap(kept);
    for (size_t i = 0; i < _waits.size(); ++i) _waits[i]->index = i;
}

}  // namespace Engine
