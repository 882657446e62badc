#pragma once

#include <cstddef>

#include "engine/core/world.h"

class RemoteImage;

// Tells the world's remote images (World::System<RemoteImageWatcher>()) when
// they are first on screen: once a frame, while any waits, one visit of what
// the screen can show (the interface tree's culled visit, so images far off
// screen cost nothing), after the layout of the frame. An image is looked at
// from the frame after the one it was made in, when a layout pass has placed
// it.
class RemoteImageWatcher : public Engine::FrameSystem {
public:
    explicit RemoteImageWatcher(Engine::World& world) : _world(world) {}

    void Watch() { ++_waiting; }
    void Unwatch() { --_waiting; }
    size_t WaitingCount() const { return _waiting; }
    void RunPhase(Engine::FramePhase phase) override;

private:
    Engine::World& _world;
    size_t _waiting = 0;
};
