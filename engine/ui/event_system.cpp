/*
 * Turns the frame's pointer state into handler calls on interface objects. The tree is rebuilt
 * before Process, so hits are tested against the current layout. Process handles press, move,
 * release and scroll in that order, so a press and release within one frame still make a click.
 * The gesture's data and click receiver carry over from PointerDown to PointerUp or Cancel, held
 * through handles because handlers may destroy objects in between.
 */
#include "engine/ui/event_system.h"

#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_overlay.h"
#include "engine/ui/ui_tree.h"

namespace Engine {

namespace {

// The nearest object from `from` up with an enabled component of interface T.
template <class T>
GameObject* FindReceiver(GameObject* from) {
    // A disabled handler doesn't stop the search: the event passes on to the nearest parent that
    // can take it.
    for (GameObject* o = from; o; o = o->Parent())
        for (T* handler : o->GetComponents<T>())
            if (auto* component = dynamic_cast<Component*>(handler); component && component->IsActiveAndEnabled())
                return o;
    return nullptr;
}

// Sends to every enabled component of the object implementing T, guarded.
template <class T, class F>
void Send(GameObject* target, F call) {
    if (!target) return;
    for (T* handler : target->GetComponents<T>()) {
        auto* component = dynamic_cast<Component*>(handler);
        // Read just before each call, so a component that an earlier handler switched off gets
        // nothing.
        if (!component || !component->IsActiveAndEnabled()) continue;
        Handle<Component> alive(component);
        World::RunGuarded([&] {
            if (alive) call(*handler);
        });
    }
}

}  // namespace

void EventSystem::RunPhase(FramePhase phase) {
    if (phase == FramePhase::EarlyUpdate) {
        UiTree::Rebuild(_world);
        if (_enabled) Process();
    } else if (phase == FramePhase::PostLateUpdate) {
        UiTree::Rebuild(_world);
    }
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* previous = _selected.Get();
    if (previous == object) return;
    // Stored before the old field ends its editing, so an end-edit listener already sees the new
    // selection.
    _selected = object;
    if (previous)
        if (auto* field = previous->GetComponent<InputField>()) field->DeactivateInputField();
}

void EventSystem::SetEnabled(bool enabled) {
    if (!enabled) Cancel();
    _enabled = enabled;
}

void EventSystem::Process() {
    Input& input = _world.GetInput();
    // A gesture never passes between the application and an overlay.
    bool toOverlays = input.OverlayOwnsPointer();
    // Cancel clears the pressed state, so the rest of this hold is ignored until the button goes
    // down again.
    if (toOverlays != _pressOnOverlays) Cancel();
    _pressOnOverlays = toOverlays;
    const InputFrame& frame = toOverlays ? input.OverlayFrame() : input.AppFrame();
    Vector2 position = frame.pointerPosition;
    if (frame.GetMouseButtonDown(0)) {
        // A new press while one is still held ends the old gesture first, so its receivers get
        // their release.
        if (_pressed) Cancel();
        PointerDown(position);
    }
    // Runs on the release frame too, so the last movement arrives before the release. On the press
    // frame the delta is zero.
    if (_pressed) PointerMove(position);
    if (frame.GetMouseButtonUp(0) && _pressed) PointerUp(position);
    if (frame.scroll.x != 0 || frame.scroll.y != 0) Scroll(position, frame.scroll);
}

GameObject* EventSystem::Hit(Vector2 position) const {
    GameObject* hit = UiTree::HitTest(_world, position);
    // When the topmost target lies outside the overlays the result is null; nothing beneath it is
    // tried.
    if (_pressOnOverlays && !InputOverlay::Holding(hit)) return nullptr;
    return hit;
}

void EventSystem::Scroll(Vector2 position, Vector2 notches) {
    PointerEventData data;
    data.position = position;
    GameObject* hit = Hit(position);
    data.hit = hit;
    for (GameObject* receiver = FindReceiver<IScrollHandler>(hit); receiver;
         receiver = FindReceiver<IScrollHandler>(receiver->Parent())) {
        bool used = false;
        // OnScroll stands before the `||` so that it is called on each enabled handler of the
        // receiver, even after one has used the scroll.
        Send<IScrollHandler>(receiver, [&](IScrollHandler& h) { used = h.OnScroll(data, notches) || used; });
        if (used) return;
    }
}

void EventSystem::PointerDown(Vector2 position) {
    _data = PointerEventData{};
    _data.position = _data.pressPosition = position;
    GameObject* hit = Hit(position);
    _data.hit = hit;
    GameObject* pressReceiver = FindReceiver<IPointerDownHandler>(hit);
    GameObject* clickReceiver = FindReceiver<IPointerClickHandler>(hit);
    // An object that only handles clicks still counts as pressed, and so gets selected.
    _data.pointerPress = pressReceiver ? pressReceiver : clickReceiver;
    _data.pointerDrag = FindReceiver<IDragHandler>(hit);
    _clickReceiver = clickReceiver;
    _clickEligible = true;
    _pressed = true;
    SetSelected(_data.pointerPress.Get());
    Send<IPointerDownHandler>(pressReceiver, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void EventSystem::PointerMove(Vector2 position) {
    _data.delta = position - _data.position;
    _data.position = position;
    // Measured from the press, not from the last frame: an offset of (6, 8) is exactly 10 and
    // stays a click, (6, 9) begins a drag. Coming back, or finding no drag receiver, doesn't make
    // the click possible again.
    if (!_data.dragging && (position - _data.pressPosition).Length() > DRAG_THRESHOLD) {
        _clickEligible = false;
        if (GameObject* drag = _data.pointerDrag.Get()) {
            _data.dragging = true;
            GameObject* press = _data.pointerPress.Get();
            // When a parent takes over the drag, the pressed child is released now, and the reset
            // keeps PointerUp from releasing it twice.
            if (press && press != drag) {
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
                _data.pointerPress.Reset();
            }
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
        }
    }
    if (_data.dragging && (_data.delta.x != 0 || _data.delta.y != 0))
        Send<IDragHandler>(_data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::PointerUp(Vector2 position) {
    _data.position = position;
    // Cleared before the handlers run, so a Cancel caused by one of them does nothing.
    _pressed = false;
    Send<IPointerUpHandler>(_data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    if (_clickEligible) {
        // The hit is tested again at release, but receivers are compared, not hits: pressing a
        // button's label and releasing on its icon is still a click.
        GameObject* receiver = FindReceiver<IPointerClickHandler>(Hit(position));
        if (receiver && receiver == _clickReceiver.Get())
            Send<IPointerClickHandler>(receiver, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (_data.dragging)
        Send<IEndDragHandler>(_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    _data.dragging = false;
    _clickEligible = false;
}

// Ends the gesture as a release would, but without a click.
void EventSystem::Cancel() {
    if (!_pressed) return;
    _pressed = false;
    Send<IPointerUpHandler>(_data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    if (_data.dragging)
        Send<IEndDragHandler>(_data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    _data.dragging = false;
    _clickEligible = false;
}

}  // namespace Engine
