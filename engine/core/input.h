#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

enum class KeyCode {
    None, Escape, Backspace, Space, Return, Up, Down, Left, Right,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

// Key code from a name: "escape" and "back" are the same key, letters, arrows, "space".
KeyCode KeyCodeFromName(const std::string& name);

// The input state of the current frame. Backends and scripts queue what
// happened; BeginFrame() applies it at the start of the next frame, so a
// press queued between frames is seen as "down" in exactly one frame.
// Pointer positions are screen pixels with the origin at the bottom-left.
class Input {
public:
    void QueueKey(KeyCode key, bool down);
    void QueuePointer(bool down);
    void QueuePointerPosition(Vector2 screenPosition);
    void SetAxis(const std::string& name, float value) { _axes[name] = value; }
    void QueueText(const std::string& text) { _queuedText += text; }

    void BeginFrame();

    bool GetKey(KeyCode key) const { return _held.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return _down.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return _up.count(key) > 0; }
    // Button 0 is the primary button (a touch on a touch screen).
    bool GetMouseButton(int button) const { return button == 0 && _pointerHeld; }
    bool GetMouseButtonDown(int button) const { return button == 0 && _pointerDown; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _pointerUp; }
    Vector2 MousePosition() const { return _pointerPosition; }
    float GetAxis(const std::string& name) const;
    const std::string& InputString() const { return _text; }

private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    std::vector<KeyEvent> _queuedKeys;
    std::vector<bool> _queuedPointer;
    bool _hasQueuedPosition = false;
    Vector2 _queuedPosition;
    std::string _queuedText;

    std::set<KeyCode> _held, _down, _up;
    bool _pointerHeld = false, _pointerDown = false, _pointerUp = false;
    Vector2 _pointerPosition;
    std::map<std::string, float> _axes;
    std::string _text;
};

}  // namespace Engine
