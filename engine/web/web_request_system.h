#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/web/web_request_settings.h"

namespace Engine {

class WebRequestState;

// The world's running web requests. At the start of every frame on the
// virtual clock it grants each local transfer its chunk, and lets the frame
// wait for each network transfer's next chunk or its end, at most
// NETWORK_FRAME_WAIT of wall time in all, so that scripted runs see loopback
// transfers end within a few frames. Aborts and joins every worker when the
// world goes, so no worker outlives it. Holds the limits of network transfers.
class WebRequestSystem : public FrameSystem {
public:
    static constexpr std::chrono::milliseconds NETWORK_FRAME_WAIT{100};

    explicit WebRequestSystem(World& world) : _world(world) {}
    ~WebRequestSystem() override;

    void Add(const std::shared_ptr<WebRequestState>& state);
    void RunPhase(FramePhase phase) override;
    bool IsVirtual() const { return _world.GetClock().IsVirtual(); }
    // Requests whose worker has not been joined yet.
    size_t RunningCount() const;

    const WebRequestSettings& Settings() const { return _settings; }
    void SetSettings(const WebRequestSettings& settings) { _settings = settings; }

private:
    void Prune();

    World& _world;
    std::vector<std::weak_ptr<WebRequestState>> _requests;
    WebRequestSettings _settings;
};

}  // namespace Engine
