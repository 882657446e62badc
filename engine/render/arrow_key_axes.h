#pragma once

#include "engine/core/input.h"

namespace Engine {

// Turns the arrow keys into the input axes: "Horizontal" is right minus
// left, "Vertical" is up minus down, each -1, 0 or 1 while keys are held.
// An axis is written only when one of its keys goes down or up, so an axis
// set by other means stays until an arrow key of it is used.
class ArrowKeyAxes {
public:
    // Returns true when the key is an arrow key (and the axis was written).
    bool OnKey(KeyCode key, bool down, Input& input);

private:
    bool _left = false, _right = false, _up = false, _down = false;
};

}  // namespace Engine
