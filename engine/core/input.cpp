/*
 * Turns the events queued between frames into one frame of input and deals it out to two readers,
 * the application and the overlay. BeginFrame applies keys and pointer to the raw state, takes
 * over text and scroll, and only then splits, since the split copies the finished raw frame. Raw
 * held state carries over from frame to frame, while presses, releases, text and scroll are
 * replaced each time.
 */
#include "engine/core/input.h"

#include <cctype>

namespace Engine {
namespace {

void DropPointer(InputFrame& frame, Vector2 position) {
    frame.pointerHeld = frame.pointerDown = frame.pointerUp = false;
    frame.pointerPosition = position;
    frame.scroll = {};
}

void DropKeys(InputFrame& frame) {
    frame.held.clear();
    frame.down.clear();
    frame.up.clear();
    frame.text.clear();
}

}  // namespace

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
        // Counts from 'a' in either case: "C" gives 2, so A + 2. This needs the letters to be
        // consecutive in KeyCode.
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
    ApplyQueuedKeys();
    ApplyQueuedPointer();
    _raw.text = std::move(_queuedText);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    _queuedText.clear();
    _raw.scroll = _queuedScroll;
    _queuedScroll = {};
    SplitBetweenReaders();
}

void Input::ApplyQueuedKeys() {
    _raw.down.clear();
    _raw.up.clear();
    // A key that went down in this frame keeps its release, and whatever
    // follows for it, for the next frame: a quick press is still held once.
    std::vector<KeyEvent> later;
    std::set<KeyCode> deferred;
    for (const KeyEvent& e : _queuedKeys) {
        // Once one event of a key waits, its later ones must wait too, or they would overtake it.
        // Down, up, down in one frame gives a press now; the next frame shows both the release and
        // the new press.
        if (deferred.count(e.key)) {
            later.push_back(e);
        } else if (e.down) {
            // A repeated down for a key already held inserts nothing and so is no new press.
            if (_raw.held.insert(e.key).second) _raw.down.insert(e.key);
        } else if (_raw.down.count(e.key)) {
            deferred.insert(e.key);
            later.push_back(e);
        } else if (_raw.held.erase(e.key) > 0) {
            _raw.up.insert(e.key);
        }
    }
    _queuedKeys = std::move(later);
}

void Input::ApplyQueuedPointer() {
    _raw.pointerDown = _raw.pointerUp = false;
    if (_hasQueuedPosition) _raw.pointerPosition = _queuedPosition;
    _hasQueuedPosition = false;
    std::vector<bool> later;
    for (size_t i = 0; i < _queuedPointer.size(); ++i) {
        bool down = _queuedPointer[i];
        // The same for a quick press of the pointer (a click, a touchpad tap).
        if (!down && _raw.pointerDown) {
            // With a single button, the whole rest of the queue can wait, which keeps its order.
            later.assign(_queuedPointer.begin() + static_cast<std::ptrdiff_t>(i), _queuedPointer.end());
            break;
        }
        if (down && !_raw.pointerHeld) _raw.pointerDown = true;
        if (!down && _raw.pointerHeld) _raw.pointerUp = true;
        _raw.pointerHeld = down;
    }
    _queuedPointer = std::move(later);
}

void Input::SplitBetweenReaders() {
    _overlayOwnsKeys = _overlays > 0;
    _overlayOwnsPointer = _overlayOwnsKeys || _pointerCaptured;
    // A press that began under an overlay stays with it after the overlay closes. The frame of the
    // release still belongs to the overlay; the application gets the pointer in the next one.
    if (_overlayOwnsPointer) _pointerCaptured = _raw.pointerHeld;

    // Each reader gets the frame less what belongs to the other.
    Vector2 appPosition = _app.pointerPosition;
    _app = _overlay = _raw;
    if (_overlayOwnsPointer)
        DropPointer(_app, appPosition);  // frozen where the application last saw it
    else
        DropPointer(_overlay, _raw.pointerPosition);
    if (_overlayOwnsKeys) {
        _capturedKeys = _raw.held;
        DropKeys(_app);
        return;
    }
    DropKeys(_overlay);
    // Keys held since an overlay was up stay with it until released.
    for (auto it = _capturedKeys.begin(); it != _capturedKeys.end();) {
        // The release is hidden as well, so the application sees no key go up that it did not see
        // held. The entry is dropped in that same frame.
        _app.held.erase(*it);
        _app.up.erase(*it);
        it = _raw.held.count(*it) ? std::next(it) : _capturedKeys.erase(it);
    }
}

float Input::GetAxis(const std::string& name) const {
    if (_overlayOwnsKeys) return 0.0f;
    auto it = _axes.find(name);
    return it == _axes.end() ? 0.0f : it->second;
}

}  // namespace Engine
