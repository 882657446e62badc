/*
 * Routes an action from any thread into one world's inbox and reports whether it was taken. A
 * sender is a shared pointer to that inbox, so it stays usable after the world closes it.
 */
#include "engine/core/world_sender.h"

#include <thread>
#include <utility>

#include "engine/core/world.h"

namespace Engine {
namespace {
thread_local WorldSender t_bound;
}  // namespace

WorldSender WorldSender::ForWorld(WorldId id) { return WorldSender(Detail::FindInbox(id)); }

WorldSender WorldSender::ForThisThread() {
    if (World* world = World::CurrentOrNull()) return world->GetSender();
    // A binding counts only where no current world exists, and it wins over the newest world.
    if (t_bound) return t_bound;
    return WorldSender(Detail::NewestInbox());
}

bool WorldSender::Post(std::function<void()> action) const {
    if (!_inbox || !action) return false;
    // Returned when refused; destroyed here, outside the inbox's lock.
    std::function<void()> refused = _inbox->Push(std::move(action));
    return !refused;
}

bool WorldSender::IsAlive() const { return _inbox && _inbox->IsOpen(); }

bool WorldSender::IsWorldThread() const { return _inbox && _inbox->mainThread == std::this_thread::get_id(); }

WorldSender::ThreadBinding::ThreadBinding(WorldSender sender) : _previous(std::exchange(t_bound, std::move(sender))) {}

// Puts back what the constructor swapped out, so nested bindings must end in reverse order.
WorldSender::ThreadBinding::~ThreadBinding() { t_bound = std::move(_previous); }

}  // namespace Engine
