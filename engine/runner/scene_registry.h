#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class World;
struct LaunchConfig;

// Scene builders by name, in the order registered; the first is the one a
// run builds when the command line names none. The player looks the chosen
// scene up after the world is set up (paths, screen, seed, clock, log) and
// runs its builder inside World::BuildScene.
class SceneRegistry {
public:
    using Builder = std::function<void(World&, const LaunchConfig&)>;

    // `note` says what the scene is in the usage text ("the engine's
    // demonstration"); empty for none. A later registration under the same
    // name replaces the earlier one and keeps its place.
    void Register(const std::string& name, Builder builder, std::string note = "") {
        for (Entry& entry : _entries)
            if (entry.name == name) {
                entry = {name, std::move(builder), std::move(note)};
                return;
            }
        _entries.push_back({name, std::move(builder), std::move(note)});
    }
    const Builder* Find(const std::string& name) const {
        for (const Entry& entry : _entries)
            if (entry.name == name) return &entry.builder;
        return nullptr;
    }

    struct Entry {
        std::string name;
        Builder builder;
        std::string note;
    };
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

}  // namespace Engine
