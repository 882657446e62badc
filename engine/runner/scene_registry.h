#pragma once

#include <functional>
#include <map>
#include <string>

namespace Engine {

class World;
struct LaunchConfig;

// Scene builders by name ("catalogue", "arena"). The player looks the
// chosen scene up after the world is set up (paths, screen, seed, clock,
// log) and runs its builder inside World::BuildScene.
class SceneRegistry {
public:
    using Builder = std::function<void(World&, const LaunchConfig&)>;

    // A later registration under the same name replaces the earlier one.
    void Register(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }
    const Builder* Find(const std::string& name) const {
        auto it = _builders.find(name);
        return it == _builders.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder> _builders;
};

}  // namespace Engine
