#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event.h"

namespace Engine {

// Routes the pointer to interface objects. It runs at the start of each
// frame (after input): it lays the interface out, finds the topmost target
// under the pointer (UiTree::HitTest) and sends the handlers of
// pointer_event.h, guarded. A press and a release over the same click
// receiver is a click; moving the pointer more than DRAG_THRESHOLD pixels
// from the press makes the gesture a drag (begin, drag every frame it moves,
// end at release) sent to the nearest drag receiver, and it is then never a
// click. While an overlay owns the pointer (see Input) the pointer goes only
// to InputOverlay trees; a gesture that crosses that change is cancelled.
// The frame's wheel scrolling goes to the scroll receivers under the pointer,
// nearest first, until one uses it.
// After LateUpdate it lays the interface out again so that the renderer and
// dumps see the frame's final state. Made by the first Canvas that wakes.
class EventSystem : public FrameSystem {
public:
    static constexpr float DRAG_THRESHOLD = 10.0f;

    explicit EventSystem(World& world) : _world(world) {}
    void RunPhase(FramePhase phase) override;

    // The object that took the last press (focus for input fields).
    GameObject* CurrentSelected() const { return _selected.Get(); }
    void SetSelected(GameObject* object);

    bool IsPointerPressed() const { return _pressed; }
    // The gesture in progress, while the pointer is held.
    const PointerEventData* CurrentPointer() const { return _pressed ? &_data : nullptr; }

    // When off, pointer events are not sent (a gesture in progress ends).
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }

private:
    void Process();
    void PointerDown(Vector2 position);
    void PointerMove(Vector2 position);
    void PointerUp(Vector2 position);
    void Scroll(Vector2 position, Vector2 notches);
    void Cancel();
    // The topmost target at the point that the frame's pointer may reach.
    GameObject* Hit(Vector2 position) const;

    World& _world;
    bool _enabled = true;
    bool _pressed = false;
    bool _clickEligible = false;
    bool _pressOnOverlays = false;
    PointerEventData _data;
    Handle<GameObject> _clickReceiver;
    Handle<GameObject> _selected;
};

}  // namespace Engine
