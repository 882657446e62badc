#pragma once

#include "engine/core/world.h"

namespace Engine {

// A change on screen that the interface tree cannot see (pixels of a picture
// replaced under the same path, for one), per world
// (World::System<RedrawRequest>()): the window draws its next frame even if
// nothing else changed.
class RedrawRequest : public FrameSystem {
public:
    explicit RedrawRequest(World& world) {}

    void Request() { _requested = true; }
    // Whether a redraw was requested since the last call.
    bool Take() {
        bool requested = _requested;
        _requested = false;
        return requested;
    }

private:
    bool _requested = false;
};

}  // namespace Engine
