#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace Engine {

class GameObject;

// What the event system tells pointer handlers. Positions are screen
// pixels, origin bottom-left.
struct PointerEventData {
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the previous frame
    bool dragging = false;
    Handle<GameObject> pointerPress;  // object that took the press
    Handle<GameObject> pointerDrag;   // object that takes the drag
    Handle<GameObject> hit;           // the topmost target under the pointer
};

// Interfaces a component implements to take pointer events. The event system
// sends an event to every enabled component of the receiving object that
// implements the interface. The receiver is the nearest object, from the hit
// target up through its parents, with a component implementing it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};
// A press and a release over the same receiver, with no drag between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};
// The wheel or a touchpad's two-finger scroll over the object, in notches
// (x to the right, y away from the user). Returns whether the scrolling was
// used; when no handler of the receiver uses it, it goes on to the next
// receiver up (a list holding a sideways gallery still scrolls over it).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual bool OnScroll(const PointerEventData& event, Vector2 notches) = 0;
};

}  // namespace Engine
