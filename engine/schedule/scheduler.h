#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace Engine {

using ScheduleId = uint64_t;

// Delayed and repeating calls on scaled game time, owned by a component.
// Ordering guarantees:
// - Calls run in the DelayedCalls phase of the frame whose game time reaches
//   their due time; a call scheduled with no delay before that phase runs in
//   the same frame, one scheduled during or after it runs in the next frame.
// - Calls due in the same frame run in order of due time, then of scheduling.
// - A call never runs once it is cancelled (even earlier in the same frame) or
//   once its owner's OnDestroy has run (destruction is at the end of the
//   frame); an inactive or disabled owner does not stop its calls.
// - A repeating call runs at most once per frame; its next due time is the
//   previous due time plus the period (no drift), and the period given at
//   set-up is the one used for the whole run.
// - Time scale 0 freezes every call: scaled time does not move.
// - An error escaping an action is logged at exception level; a repeating
//   call goes on.
class Scheduler : public FrameSystem {
public:
    explicit Scheduler(World& world);

    ScheduleId Invoke(Component& owner, std::function<void()> action, float delaySeconds);
    ScheduleId InvokeRepeating(Component& owner, std::function<void()> action, float delaySeconds,
                               float periodSeconds);
    void CancelInvoke(Component& owner);
    void CancelInvoke(ScheduleId id);
    bool IsInvoking(const Component& owner) const;
    bool IsInvoking(ScheduleId id) const;
    size_t PendingCount() const;

    void RunPhase(FramePhase phase) override;

private:
    struct Entry {
        ScheduleId id = 0;
        Handle<Component> owner;
        const Component* ownerKey = nullptr;
        std::function<void()> action;
        double due = 0;
        float period = 0;
        bool repeating = false;
        bool cancelled = false;
    };
    ScheduleId Add(Component& owner, std::function<void()> action, float delay, float period, bool repeating);
    Entry* FindEntry(ScheduleId id);
    void Compact();

    World& _world;
    std::vector<Entry> _entries;
    ScheduleId _nextId = 0;
    bool _running = false;
};

// Shorthands on the owner's world.
ScheduleId Invoke(Component& owner, std::function<void()> action, float delaySeconds);
ScheduleId InvokeRepeating(Component& owner, std::function<void()> action, float delaySeconds, float periodSeconds);
void CancelInvoke(Component& owner);
// On the current world.
void CancelInvoke(ScheduleId id);
bool IsInvoking(const Component& owner);

}  // namespace Engine
