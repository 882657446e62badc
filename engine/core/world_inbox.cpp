/*
 * Keeps a lock-guarded queue of actions for each world, and a process-wide table that finds those
 * queues by world id. The table has a mutex of its own and holds weak pointers, so being listed
 * doesn't keep an inbox alive. Push and Close take the same inbox lock, so an action is either in
 * a list taken from the inbox or handed back to its sender.
 */
#include "engine/core/world_inbox.h"

#include <map>
#include <utility>

namespace Engine::Detail {
namespace {

struct InboxRegistry {
    std::mutex mutex;
    std::map<WorldId, std::weak_ptr<WorldInbox>> inboxes;  // ordered: the last is the newest
};

InboxRegistry& Registry() {
    static InboxRegistry registry;
    return registry;
}

}  // namespace

std::function<void()> WorldInbox::Push(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    if (!_open) return action;
    _actions.push_back(std::move(action));
    return {};
}

std::vector<std::function<void()>> WorldInbox::TakeAll() {
    std::lock_guard lock(_mutex);
    // Swaps in an empty list, so the caller can run the actions with the lock released; an action
    // that calls Push then doesn't deadlock.
    return std::exchange(_actions, {});
}

size_t WorldInbox::Count() const {
    std::lock_guard lock(_mutex);
    return _actions.size();
}

bool WorldInbox::IsOpen() const {
    std::lock_guard lock(_mutex);
    return _open;
}

std::vector<std::function<void()>> WorldInbox::Close() {
    std::lock_guard lock(_mutex);
    _open = false;
    return std::exchange(_actions, {});
}

void RegisterInbox(const std::shared_ptr<WorldInbox>& inbox) {
    std::lock_guard lock(Registry().mutex);
    Registry().inboxes[inbox->id] = inbox;
}

void UnregisterInbox(WorldId id) {
    std::lock_guard lock(Registry().mutex);
    Registry().inboxes.erase(id);
}

std::shared_ptr<WorldInbox> FindInbox(WorldId id) {
    std::lock_guard lock(Registry().mutex);
    auto it = Registry().inboxes.find(id);
    return it == Registry().inboxes.end() ? nullptr : it->second.lock();
}

std::shared_ptr<WorldInbox> NewestInbox() {
    std::lock_guard lock(Registry().mutex);
    // With ids 3, 5 and 9 listed, the reverse iterator gives 9.
    auto& inboxes = Registry().inboxes;
    return inboxes.empty() ? nullptr : inboxes.rbegin()->second.lock();
}

}  // namespace Engine::Detail
