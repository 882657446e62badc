#pragma once

#include <functional>
#include <vector>

#include "engine/core/world.h"

struct SDL_Renderer;

namespace Engine {

// Drawing that goes under the interface, per world (World::System<RenderPasses>()):
// the renderer clears the frame, runs these passes in the order they were
// added, then draws the interface over them. Passes only read the world.
class RenderPasses : public FrameSystem {
public:
    using Pass = std::function<void(SDL_Renderer* renderer, World& world)>;

    explicit RenderPasses(World& world) {}

    void AddUnderInterface(Pass pass) { _underInterface.push_back(std::move(pass)); }
    size_t Count() const { return _underInterface.size(); }
    void DrawUnderInterface(SDL_Renderer* renderer, World& world) const {
        for (const Pass& pass : _underInterface) pass(renderer, world);
    }

private:
    std::vector<Pass> _underInterface;
};

}  // namespace Engine
