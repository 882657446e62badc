#pragma once

#include <set>
#include <string>

#include "engine/core/math.h"

namespace Engine {

enum class KeyCode {
    None, Escape, Backspace, Space, Return, Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    PageUp, PageDown, Home, End, Shift,
};

// The keys, pointer and text of one frame as one reader sees them.
struct InputFrame {
    std::set<KeyCode> held, down, up;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vector2 pointerPosition;
    Vector2 scroll;  // wheel notches
    std::string text;

    bool GetKey(KeyCode key) const { return held.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return down.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return up.count(key) > 0; }
    // Button 0 is the primary button (a touch on a touch screen).
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld; }
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp; }
};

}  // namespace Engine
