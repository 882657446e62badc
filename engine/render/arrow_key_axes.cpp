/*
 * Keeps the up or down state of the arrow keys and, at each key event, works out the affected axis
 * afresh from both of its keys.
 */
#include "engine/render/arrow_key_axes.h"

namespace Engine {

bool ArrowKeyAxes::OnKey(KeyCode key, bool down, Input& input) {
    switch (key) {
        case KeyCode::Left: _left = down; break;
        case KeyCode::Right: _right = down; break;
        case KeyCode::Up: _up = down; break;
        case KeyCode::Down: _down = down; break;
        default: return false;
    }
    // With Left and Right both held the axis is 1 - 1 = 0; releasing Right then gives -1.
    if (key == KeyCode::Left || key == KeyCode::Right)
        input.SetAxis("Horizontal", static_cast<float>(_right) - static_cast<float>(_left));
    else
        input.SetAxis("Vertical", static_cast<float>(_up) - static_cast<float>(_down));
    return true;
}

}  // namespace Engine
