#include "engine/tasks/task_scope.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/tasks/task_scheduler.h"

namespace Engine {
namespace {

// The scope that a component's attachment carries.
class ComponentTaskScope : public ComponentAttachment {
public:
    explicit ComponentTaskScope(World& world) : scope(world) {}
    void OnOwnerDestroyed() noexcept override {
        try {
            scope.End();
        } catch (...) {
            World::LogCurrentError();
        }
    }
    TaskScope scope;
};

// The world's scope, a service made after the task scheduler so that it
// ends before the scheduler does.
class WorldTaskScope : public FrameSystem {
public:
    explicit WorldTaskScope(World& world) : _scheduler(TaskScheduler::Of(world)), scope(world) {}

private:
    TaskScheduler& _scheduler;  // made first: declared before the scope

public:
    TaskScope scope;
};

}  // namespace

namespace Detail {

ScopeMember::ScopeMember(TaskScope& scope, TaskPromiseBase& promise, void (*endWork)(void*), void* work)
    : _scope(&scope), _promise(&promise), _endWork(endWork), _work(work) {
    scope._members.insert(this);
}

ScopeMember::~ScopeMember() {
    if (_scope) _scope->_members.erase(this);
}

}  // namespace Detail

TaskScope& TaskScope::Of(Component& component) {
    if (auto* scoped = component.FindAttachment<ComponentTaskScope>()) return scoped->scope;
    auto scoped = std::make_unique<ComponentTaskScope>(component.GetWorld());
    TaskScope& scope = scoped->scope;
    component.AddAttachment(std::move(scoped));
    return scope;
}

TaskScope& TaskScope::Of(World& world) { return world.System<WorldTaskScope>().scope; }

void TaskScope::End() {
    _ended = true;
    if (_members.empty()) return;
    // The work that waits in the engine: for each pending wait, the outermost
    // member of this scope on the way from the wait to the top of its chain.
    std::vector<Detail::ScopeMember*> waiting;
    if (auto* scheduler = _world->FindSystem<TaskScheduler>()) {
        std::unordered_map<const Detail::TaskPromiseBase*, Detail::ScopeMember*> byPromise;
        for (Detail::ScopeMember* member : _members) byPromise[member->_promise] = member;
        for (TaskScheduler::Wait* wait : scheduler->PendingWaits()) {
            Detail::ScopeMember* outermost = nullptr;
            for (const Detail::TaskPromiseBase* p = wait->promise; p; p = p->Parent())
                if (auto it = byPromise.find(p); it != byPromise.end()) outermost = it->second;
            if (outermost && std::find(waiting.begin(), waiting.end(), outermost) == waiting.end())
                waiting.push_back(outermost);
        }
    }
    // Every member leaves the scope now; those that wait elsewhere run on.
    for (Detail::ScopeMember* member : _members) member->_scope = nullptr;
    _members.clear();
    // Each chain holds one wait, so ending one member never ends another.
    for (Detail::ScopeMember* member : waiting) {
        if (!member->_endWork) {
            // Spawned: the member's task is the top of its chain.
            Detail::DestroyingChain() = true;
            member->_promise->Self().destroy();
            Detail::DestroyingChain() = false;
            continue;
        }
        // Bound: its work ends where it waits, and its awaiter goes on.
        member->_ended = true;
        member->_endWork(member->_work);
        member->_promise->Self().resume();
    }
}

}  // namespace Engine
