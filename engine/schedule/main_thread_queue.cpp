/*
 * Posts actions through the world's sender and runs them in EarlyUpdate; the waiting list is kept
 * by the world, not here.
 */
#include "engine/schedule/main_thread_queue.h"

#include <vector>

namespace Engine {

MainThreadQueue::MainThreadQueue(World& world) : _world(world) {}

void MainThreadQueue::Post(std::function<void()> action) { _world.GetSender().Post(std::move(action)); }

void MainThreadQueue::PostTo(const World& world, std::function<void()> action) {
    world.GetSender().Post(std::move(action));
}

bool MainThreadQueue::PostTo(WorldId world, std::function<void()> action) {
    return WorldSender::ForWorld(world).Post(std::move(action));
}

size_t MainThreadQueue::PendingCount() const { return _world.PostedCount(); }

void MainThreadQueue::RunPhase(FramePhase phase) {
    if (phase != FramePhase::EarlyUpdate) return;
    // The batch is taken out before it runs, so a post made by an action cannot extend this loop.
    auto actions = _world.TakePosted();
    for (auto& action : actions) World::RunGuarded(action);
}

}  // namespace Engine
