#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/input_frame.h"

namespace Engine {

// Key code from a name: "escape" and "back" are the same key, letters, arrows, "space".
KeyCode KeyCodeFromName(const std::string& name);

// The input state of the current frame. Backends and scripts queue what
// happened; BeginFrame() applies it at the start of the next frame, so a
// press queued between frames is seen as "down" in exactly one frame. A
// press and its release queued for the same frame make that frame's press
// (down and held); the release waits for the next frame.
// Pointer positions are screen pixels with the origin at the bottom-left.
//
// Overlays (windows of an outside client over the application, such as a
// full-screen advertisement) own the input while one is registered: the
// application's reads below then see no keys, no pointer, no text and no
// axes, and only OverlayFrame() has them. A press or key held while an
// overlay owned the input stays with the overlays until it is released.
class Input {
public:
    void QueueKey(KeyCode key, bool down);
    void QueuePointer(bool down);
    void QueuePointerPosition(Vector2 screenPosition);
    void SetAxis(const std::string& name, float value) { _axes[name] = value; }
    void QueueText(const std::string& text) { _queuedText += text; }
    // Wheel or touchpad scrolling in notches (x to the right, y away from
    // the user); what is queued between frames adds up. It goes with the
    // pointer: to the overlays while they own it.
    void QueueScroll(Vector2 notches) { _queuedScroll += notches; }

    void BeginFrame();

    // The application's reads.
    bool GetKey(KeyCode key) const { return _app.GetKey(key); }
    bool GetKeyDown(KeyCode key) const { return _app.GetKeyDown(key); }
    bool GetKeyUp(KeyCode key) const { return _app.GetKeyUp(key); }
    bool GetMouseButton(int button) const { return _app.GetMouseButton(button); }
    bool GetMouseButtonDown(int button) const { return _app.GetMouseButtonDown(button); }
    bool GetMouseButtonUp(int button) const { return _app.GetMouseButtonUp(button); }
    Vector2 MousePosition() const { return _app.pointerPosition; }
    float GetAxis(const std::string& name) const;
    const std::string& InputString() const { return _app.text; }
    // The scrolling of this frame, in notches.
    Vector2 MouseScrollDelta() const { return _app.scroll; }
    const InputFrame& AppFrame() const { return _app; }

    // Overlays register while they are on screen; the change applies from
    // the next frame's BeginFrame().
    void AddOverlay() { ++_overlays; }
    void RemoveOverlay() {
        if (_overlays > 0) --_overlays;
    }
    // This frame's pointer belongs to the overlays (also after the last one
    // went, until a press made over one is released).
    bool OverlayOwnsPointer() const { return _overlayOwnsPointer; }
    // What the overlays read: this frame's input when they own it, else nothing.
    const InputFrame& OverlayFrame() const { return _overlay; }

private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    void ApplyQueuedKeys();
    void ApplyQueuedPointer();
    void SplitBetweenReaders();

    std::vector<KeyEvent> _queuedKeys;
    std::vector<bool> _queuedPointer;
    bool _hasQueuedPosition = false;
    Vector2 _queuedPosition;
    std::string _queuedText;
    Vector2 _queuedScroll;

    InputFrame _raw;      // what happened, whoever reads it
    InputFrame _app;      // the application's share
    InputFrame _overlay;  // the overlays' share
    std::map<std::string, float> _axes;
    int _overlays = 0;
    bool _overlayOwnsPointer = false;
    bool _overlayOwnsKeys = false;    // keys, text and axes
    bool _pointerCaptured = false;     // held since a frame the overlays owned
    std::set<KeyCode> _capturedKeys;   // held since a frame an overlay was up
};

}  // namespace Engine
