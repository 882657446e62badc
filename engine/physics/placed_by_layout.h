#pragma once

namespace Engine {

class World;

// Implemented by a component whose object is placed by a pass over the whole
// world rather than by its own transform alone (an interface rectangle, placed
// by the interface layout). A collider that joins the physics system on an
// object carrying one follows that pass: from then on the world's physics
// system runs the pass right before every contact step, so contacts see the
// frame's final placement. Worlds where no such collider joined never run it.
class IPlacedByLayout {
public:
    // A free function, so the physics system can keep it for the world's life
    // whatever becomes of the component; running it twice must change nothing.
    using LayoutPass = void (*)(World& world);

    virtual ~IPlacedByLayout() = default;
    virtual LayoutPass PlacingLayout() const = 0;
};

}  // namespace Engine
