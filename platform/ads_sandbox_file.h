#pragma once

#include <optional>
#include <string>

#include "engine/core/world.h"
#include "platform/ads_sandbox_config.h"

namespace Platform {

// The ads sandbox file of the run (--ads-sandbox), read once and shared by
// both sandbox networks of the world: world.System<AdsSandboxFile>(). Load it
// before the ad clients are first used; they take their behaviour from it
// when they are made.
class AdsSandboxFile : public Engine::FrameSystem {
public:
    explicit AdsSandboxFile(Engine::World&) {}

    // Reads the file; none: every default.
    void Load(const std::optional<std::string>& path) {
        _config = path ? AdsSandboxConfig::Load(*path) : AdsSandboxConfig{};
    }
    void Set(AdsSandboxConfig config) { _config = std::move(config); }
    const AdsSandboxConfig& Config() const { return _config; }

private:
    AdsSandboxConfig _config;
};

}  // namespace Platform
