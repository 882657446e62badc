#pragma once

#include <cstdint>

#include "engine/core/enabled_set.h"
#include "engine/core/world.h"

namespace Engine {

class Button;

// Keeps the enabled buttons' looks in line with what they depend on (the
// canvas groups above them, the tree they stand in, and tints set by others),
// after the frame's LateUpdate calls. The buttons are looked at only in frames
// in which one of those changed, so a page of thousands of rows costs nothing
// per frame while nothing changes.
class ButtonTints final : public FrameSystem {
public:
    explicit ButtonTints(World& world) : _world(world) {}

    // From the buttons' enable and disable hooks.
    void Add(Button& button);
    void Remove(Button& button);

    void RunPhase(FramePhase phase) override;

private:
    struct Inputs {
        uint64_t structure = 0, groups = 0, tints = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Current() const;

    World& _world;
    EnabledSet<Button> _buttons;
    Inputs _seen;
};

}  // namespace Engine
