/*
 * Keeps a flat list of delayed calls and, in the DelayedCalls phase, runs those whose due game
 * time has come. RunPhase first gathers the due ids, then looks each up again before running it,
 * because an action may add or cancel calls. Cancelling marks an entry; Compact erases marked
 * entries and those of dead owners, at once outside a pass and at the end of one. The free
 * functions forward to the scheduler of the owner's or the current world.
 */
#include "engine/schedule/scheduler.h"

#include <algorithm>

namespace Engine {
namespace {
// Game time is a sum of frame times; allow for its rounding.
constexpr double TIME_EPSILON = 1e-6;
}  // namespace

Scheduler::Scheduler(World& world) : _world(world) {}

ScheduleId Scheduler::Invoke(Component& owner, std::function<void()> action, float delaySeconds) {
    return Add(owner, std::move(action), delaySeconds, 0, false);
}

ScheduleId Scheduler::InvokeRepeating(Component& owner, std::function<void()> action, float delaySeconds,
                                      float periodSeconds) {
    return Add(owner, std::move(action), delaySeconds, periodSeconds, true);
}

ScheduleId Scheduler::Add(Component& owner, std::function<void()> action, float delay, float period,
                          bool repeating) {
    Entry entry;
    entry.id = ++_nextId;
    entry.owner = Handle<Component>(owner);
    entry.ownerKey = &owner;
    entry.action = std::move(action);
    // A negative delay counts as 0: at game time 12, a delay of -1 is due at 12 and one of 2.5 at
    // 14.5.
    entry.due = _world.GetClock().GameTime() + std::max(0.0f, delay);
    entry.period = period;
    entry.repeating = repeating;
    _entries.push_back(std::move(entry));
    return _entries.back().id;
}

// The pointer holds until the next Add or Compact, as both can move entries.
Scheduler::Entry* Scheduler::FindEntry(ScheduleId id) {
    for (auto& entry : _entries)
        if (entry.id == id && !entry.cancelled) return &entry;
    return nullptr;
}

// The address alone could match an entry whose owner is gone and whose memory was reused, so the
// handle must also still lead to this component.
void Scheduler::CancelInvoke(Component& owner) {
    for (auto& entry : _entries)
        if (entry.ownerKey == &owner && entry.owner.Get() == &owner) entry.cancelled = true;
    if (!_running) Compact();
}

void Scheduler::CancelInvoke(ScheduleId id) {
    if (Entry* entry = FindEntry(id)) entry->cancelled = true;
    if (!_running) Compact();
}

bool Scheduler::IsInvoking(const Component& owner) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.ownerKey == &owner && e.owner.Get() == &owner;
    });
}

bool Scheduler::IsInvoking(ScheduleId id) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == id && !e.cancelled && e.owner.IsAlive(); });
}

// Cancelled entries and those of dead owners stay listed until Compact, so the list's size would
// be too high.
size_t Scheduler::PendingCount() const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [](const Entry& e) { return !e.cancelled && e.owner.IsAlive(); });
}

void Scheduler::Compact() {
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const Entry& e) { return e.cancelled || !e.owner.IsAlive(); }),
                   _entries.end());
}

void Scheduler::RunPhase(FramePhase phase) {
    if (phase != FramePhase::DelayedCalls) return;
    const double now = _world.GetClock().GameTime();
    // The calls due now, by due time then scheduling order; calls added by an
    // action wait for a later frame.
    std::vector<std::pair<double, ScheduleId>> due;
    for (auto& entry : _entries)
        if (!entry.cancelled && entry.owner.IsAlive() && entry.due <= now + TIME_EPSILON)
            due.emplace_back(entry.due, entry.id);
    if (due.empty()) {
        Compact();
        return;
    }
    std::sort(due.begin(), due.end());
    _running = true;
    for (auto& [_, id] : due) {
        // An earlier action in this pass may have cancelled this call, and then the lookup gives
        // null.
        Entry* entry = FindEntry(id);
        if (!entry || !entry->owner.IsAlive()) continue;
        // Copy: the action may schedule or cancel, which moves the entries.
        std::function<void()> action = entry->action;
        // Done before the action runs, since the action may leave the entry pointer dangling. With
        // due 1.0, period 0.5 and now 2.2, due becomes 1.5, and 2.0 and 2.5 on the following
        // passes; a period of 0 or less sets due to now.
        if (entry->repeating)
            entry->due = entry->period > 0 ? entry->due + entry->period : now;
        else
            entry->cancelled = true;
        World::RunGuarded(action);
        // A repeating call that fell behind (a long frame) runs once a frame
        // until it has caught up.
    }
    _running = false;
    Compact();
}

ScheduleId Invoke(Component& owner, std::function<void()> action, float delaySeconds) {
    return owner.GetWorld().System<Scheduler>().Invoke(owner, std::move(action), delaySeconds);
}

ScheduleId InvokeRepeating(Component& owner, std::function<void()> action, float delaySeconds, float periodSeconds) {
    return owner.GetWorld().System<Scheduler>().InvokeRepeating(owner, std::move(action), delaySeconds,
                                                               periodSeconds);
}

void CancelInvoke(Component& owner) {
    if (auto* scheduler = owner.GetWorld().FindSystem<Scheduler>()) scheduler->CancelInvoke(owner);
}

// Ids count from 1 in each scheduler, so the id must come from the current world's.
void CancelInvoke(ScheduleId id) {
    if (World* world = World::CurrentOrNull())
        if (auto* scheduler = world->FindSystem<Scheduler>()) scheduler->CancelInvoke(id);
}

bool IsInvoking(const Component& owner) {
    auto* scheduler = owner.GetWorld().FindSystem<Scheduler>();
    return scheduler && scheduler->IsInvoking(owner);
}

}  // namespace Engine
