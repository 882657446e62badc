/*
 * Runs coroutines across frames by polling. Each wait records in the promise what the coroutine
 * waits for and since which frame; in the Continuations phase the runner checks that record for
 * its live entries and resumes those that are ready. A routine that ends goes through Finish,
 * which marks the entry stopped and destroys the coroutine frame, at once or after a resume() in
 * progress returns; Compact later drops the entry. Start sets the promise's world before the first
 * resume, so that waits use the runner's clock.
 */
#include "engine/schedule/routine.h"

#include <algorithm>

#include "engine/io/log.h"

namespace Engine {
namespace {
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
    BeginWait(Wait::Kind::NextFrame, 0, {});
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds wait) {
    BeginWait(Wait::Kind::ScaledTime, wait.seconds, {});
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    BeginWait(Wait::Kind::RealTime, wait.seconds, {});
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil wait) {
    // A predicate that already holds does not cost a frame.
    if (!wait.predicate || wait.predicate()) return {true};
    BeginWait(Wait::Kind::Condition, 0, std::move(wait.predicate));
    return {};
}

void Routine::promise_type::BeginWait(Wait::Kind kind, double seconds, std::function<bool()> condition) {
    World& w = world ? *world : World::Current();
    const Clock& clock = w.GetClock();
    wait.kind = kind;
    // Ready refuses to resume until the frame count has passed this one, so a wait of 0 seconds
    // still costs one frame.
    wait.frame = clock.FrameCount();
    wait.condition = std::move(condition);
    // With the game time at 10.0 and a wait of 0.5, until is 10.5; Ready accepts 10.4999995 as
    // well, as it adds TIME_EPSILON.
    if (kind == Wait::Kind::ScaledTime) wait.until = clock.GameTime() + seconds;
    if (kind == Wait::Kind::RealTime) wait.until = clock.RealTime() + seconds;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

RoutineRunner::RoutineRunner(World& world) : _world(world) {}

RoutineRunner::~RoutineRunner() {
    for (auto& entry : _entries)
        if (entry->coroutine) std::exchange(entry->coroutine, {}).destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    coroutine.promise().world = &_world;
    auto entry = std::make_unique<Entry>();
    entry->id = ++_nextId;
    entry->owner = Engine::Handle<Component>(owner);
    entry->ownerKey = &owner;
    entry->coroutine = coroutine;
    // The entry lives on the heap, so this reference holds even if the body starts more routines
    // and _entries grows during Resume.
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineRunner::Resume(Entry& entry) {
    entry.running = true;
    ++_depth;
    entry.coroutine.resume();
    --_depth;
    entry.running = false;
    // The promise is part of the coroutine frame and can still be read here: a Stop made by the
    // body leaves the frame in place while running is set, and final_suspend keeps a finished one.
    auto& promise = entry.coroutine.promise();
    if (promise.error) {
        Log::Exception(std::exchange(promise.error, nullptr));
        entry.stopped = true;
    }
    if (entry.coroutine.done()) entry.stopped = true;
    if (entry.stopped) Finish(entry);
}

void RoutineRunner::Finish(Entry& entry) {
    entry.stopped = true;
    if (entry.running) return;  // destroyed when its resume() returns
    // The handle is cleared before destroy(), so a local's destructor that comes back here finds
    // nothing left to destroy.
    if (entry.coroutine) std::exchange(entry.coroutine, {}).destroy();
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& entry : _entries)
        if (entry->id == handle.id && !entry->stopped) Finish(*entry);
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& entry : _entries)
        if (entry->ownerKey == &owner && !entry->stopped) Finish(*entry);
}

// A dead owner counts as not running, even before the next pass has destroyed its routine.
bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) {
        return e->id == handle.id && !e->stopped && e->owner.IsAlive();
    });
}

size_t RoutineRunner::RunningCount() const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [](const auto& e) { return !e->stopped && e->owner.IsAlive(); });
}

bool RoutineRunner::Ready(const Routine::Wait& wait) const {
    const Clock& clock = _world.GetClock();
    if (clock.FrameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case Routine::Wait::Kind::None:
        case Routine::Wait::Kind::NextFrame:
            return true;
        case Routine::Wait::Kind::ScaledTime:
            return clock.GameTime() + TIME_EPSILON >= wait.until;
        case Routine::Wait::Kind::RealTime:
            return clock.RealTime() + TIME_EPSILON >= wait.until;
        case Routine::Wait::Kind::Condition:
            return wait.condition();
    }
    return true;
}

void RoutineRunner::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Continuations) return;
    // Routines started during this pass have run already.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *_entries[i];
        if (entry.stopped) continue;
        if (!entry.owner.IsAlive()) {
            Finish(entry);
            continue;
        }
        bool ready = false;
        // A condition polled here runs outside the coroutine, so the routine's body cannot catch
        // its error: it is logged and the routine ends.
        try {
            ready = Ready(entry.coroutine.promise().wait);
        } catch (...) {
            Log::Exception(std::current_exception());
            Finish(entry);
            continue;
        }
        if (ready) Resume(entry);
    }
    Compact();
}

void RoutineRunner::Compact() {
    // A resume() further up the stack still holds a reference to its entry, so dropping entries
    // waits for a pass outside it.
    if (_depth > 0) return;
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const auto& e) { return e->stopped && !e->running; }),
                   _entries.end());
}

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return owner.GetWorld().System<RoutineRunner>().Start(owner, std::move(routine));
}

// Ids count from 1 in each runner, so the handle must come from the current world's runner; an
// empty handle, id 0, matches no entry.
void StopRoutine(RoutineHandle handle) {
    if (World* world = World::CurrentOrNull())
        if (auto* runner = world->FindSystem<RoutineRunner>()) runner->Stop(handle);
}

void StopAllRoutines(Component& owner) {
    if (auto* runner = owner.GetWorld().FindSystem<RoutineRunner>()) runner->StopAll(owner);
}

}  // namespace Engine
