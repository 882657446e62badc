#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/signature_hash.h"

struct SDL_Renderer;

namespace Engine {

// Drawing that goes under the interface, per world (World::System<RenderPasses>()):
// the renderer clears the frame, runs these passes in the order they were
// added, then draws the interface over them. Passes only read the world.
//
// A pass may come with a signature: a value that sums up what the pass would
// draw now, equal whenever it would draw the same pixels. A window skips
// frames whose signatures did not change; a pass without one is taken as
// changing in every frame.
class RenderPasses : public FrameSystem {
public:
    using Pass = std::function<void(SDL_Renderer* renderer, World& world)>;
    using Signature = std::function<uint64_t(World& world)>;

    explicit RenderPasses(World& world) {}

    void AddUnderInterface(Pass pass, Signature signature = {}) {
        _underInterface.push_back({std::move(pass), std::move(signature)});
    }
    size_t Count() const { return _underInterface.size(); }
    void DrawUnderInterface(SDL_Renderer* renderer, World& world) const {
        for (const Entry& entry : _underInterface) entry.pass(renderer, world);
    }
    // The passes' signatures combined; none when a pass has no signature.
    std::optional<uint64_t> SignatureUnderInterface(World& world) const {
        SignatureHash combined;
        for (const Entry& entry : _underInterface) {
            if (!entry.signature) return std::nullopt;
            combined.Add(entry.signature(world));
        }
        return combined.Value();
    }

private:
    struct Entry {
        Pass pass;
        Signature signature;
    };
    std::vector<Entry> _underInterface;
};

}  // namespace Engine
