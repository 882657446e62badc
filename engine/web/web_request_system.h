#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace Engine {

class WebRequestState;

// The world's running web requests: grants each one its chunk at the start
// of every frame on the virtual clock, and aborts and joins every worker when
// the world goes, so no worker outlives it.
class WebRequestSystem : public FrameSystem {
public:
    explicit WebRequestSystem(World& world) : _world(world) {}
    ~WebRequestSystem() override;

    void Add(const std::shared_ptr<WebRequestState>& state);
    void RunPhase(FramePhase phase) override;
    bool IsVirtual() const { return _world.GetClock().IsVirtual(); }
    // Requests whose worker has not been joined yet.
    size_t RunningCount() const;

private:
    void Prune();

    World& _world;
    std::vector<std::weak_ptr<WebRequestState>> _requests;
};

}  // namespace Engine
