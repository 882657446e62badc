#pragma once

#include <cstdint>
#include <optional>

namespace Engine {

class World;

// Tells a window whether a frame must be drawn: when what it would draw
// (its DrawSignature) differs from the frame it shows, when the shown frame
// was lost (exposed, resized) or when something the signature cannot see
// asked for it (RedrawRequest). Every frame that changes pixels is drawn;
// a still page is not drawn again.
class RedrawGate {
public:
    // Whether the world's current frame must be drawn; when it says yes the
    // caller draws it and then calls Drawn().
    bool NeedsDraw(World& world);
    void Drawn();
    // The shown frame is lost: the next frame is drawn whatever it shows.
    void Invalidate() { _valid = false; }

private:
    std::optional<uint64_t> _shown;
    std::optional<uint64_t> _pending;
    bool _valid = false;
};

}  // namespace Engine
