#pragma once

#include <optional>

#include "engine/core/world.h"

namespace Engine {

// Carries "the application goes to the background / returns" from between
// frames into the next frame: it applies the request at the start of that
// frame (EarlyUpdate), so the pause hooks and their log lines belong to it.
class PauseQueue : public FrameSystem {
public:
    explicit PauseQueue(World& world) : _world(world) {}

    void Request(bool paused) { _pending = paused; }
    bool HasRequest() const { return _pending.has_value(); }

    void RunPhase(FramePhase phase) override {
        if (phase != FramePhase::EarlyUpdate || !_pending) return;
        bool paused = *_pending;
        _pending.reset();
        _world.SetApplicationPaused(paused);
    }

private:
    World& _world;
    std::optional<bool> _pending;
};

}  // namespace Engine
