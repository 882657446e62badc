#include "engine/core/input.h"

#include <cctype>

namespace Engine {

KeyCode KeyCodeFromName(const std::string& name) {
    if (name == "escape" || name == "back") return KeyCode::Escape;
    if (name == "backspace") return KeyCode::Backspace;
    if (name == "space") return KeyCode::Space;
    if (name == "return" || name == "enter") return KeyCode::Return;
    if (name == "up") return KeyCode::Up;
    if (name == "down") return KeyCode::Down;
    if (name == "left") return KeyCode::Left;
    if (name == "right") return KeyCode::Right;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        int offset = std::tolower(static_cast<unsigned char>(name[0])) - 'a';
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + offset);
    }
    return KeyCode::None;
}

void Input::QueueKey(KeyCode key, bool down) { _queuedKeys.push_back({key, down}); }
void Input::QueuePointer(bool down) { _queuedPointer.push_back(down); }
void Input::QueuePointerPosition(Vector2 screenPosition) {
    _hasQueuedPosition = true;
    _queuedPosition = screenPosition;
}

void Input::BeginFrame() {
    _down.clear();
    _up.clear();
    for (auto& e : _queuedKeys) {
        if (e.down) {
            if (_held.insert(e.key).second) _down.insert(e.key);
        } else if (_held.erase(e.key) > 0) {
            _up.insert(e.key);
        }
    }
    _queuedKeys.clear();

    _pointerDown = _pointerUp = false;
    if (_hasQueuedPosition) _pointerPosition = _queuedPosition;
    _hasQueuedPosition = false;
    for (bool down : _queuedPointer) {
        if (down && !_pointerHeld) _pointerDown = true;
        if (!down && _pointerHeld) _pointerUp = true;
        _pointerHeld = down;
    }
    _queuedPointer.clear();

    _text = std::move(_queuedText);
    _queuedText.clear();
}

float Input::GetAxis(const std::string& name) const {
    auto it = _axes.find(name);
    return it == _axes.end() ? 0.0f : it->second;
}

}  // namespace Engine
