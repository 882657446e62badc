#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_event.h"

namespace Engine {

class RectTransform;

// A scrolling area. Dragging on it (or on anything inside that does not take
// drags itself) moves the content with the pointer along the enabled axes.
// With inertia the content keeps moving after the release and slows down
// (velocity * DecelerationRate per second, unscaled time); without it, it
// stops where the pointer left it. The content is kept inside the viewport:
// a content larger than the viewport never shows empty space past its ends;
// a smaller one stays aligned to the top (vertical) or left (horizontal).
// The content's parent must be the viewport. With Clipping on, the
// viewport's rect clips everything below it (drawing and hits).
//
// Positions are moved through the content's Transform local position, so a
// tween on the content (a gallery's page move) is not fought: the view only
// moves the content while dragging or coasting.
//
// The wheel scrolls the view under the pointer (Shift turns it sideways),
// NOTCH_PIXELS screen pixels a notch; Page Up and Page Down move a vertical
// view by most of its height and Home and End to its ends, when it is the
// topmost thing at its own centre (so not under a pop-up or an overlay)
// and no input field is being typed in.
class ScrollView final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::LateUpdate;

    static constexpr float NOTCH_PIXELS = 160.0f;
    static constexpr float PAGE_FRACTION = 0.9f;

    void SetContent(RectTransform* content);
    RectTransform* Content() const;
    // The clipping and bounding area; the view's own rect when not set.
    void SetViewport(RectTransform* viewport);
    RectTransform* Viewport() const;

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Off when something else on the view takes the wheel (a pager).
    bool WheelScrolls() const { return _wheelScrolls; }
    void SetWheelScrolls(bool value) { _wheelScrolls = value; }
    bool Clipping() const { return _clipping; }
    void SetClipping(bool value) { _clipping = value; }

    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }
    // 0 at the start (top or left), 1 at the end; 0 when nothing to scroll.
    Vector2 NormalizedPosition() const;
    // Invoked with the content's new local position whenever the view moves it.
    Sink<Vector2> OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    bool OnScroll(const PointerEventData& event, Vector2 notches) override;

    std::string TypeName() const override { return "ScrollView"; }

protected:
    void LateUpdate() override;

private:
    // Movement that brings the content back inside the viewport.
    Vector2 BoundsOffset(Vector2 contentLocal) const;
    void MoveContentTo(Vector2 local);
    // A movement in screen pixels in the content's local units, along the
    // enabled axes (the content must be set).
    Vector2 ContentMovement(Vector2 pixels) const;
    // Moves the content by screen pixels along the enabled axes, kept inside
    // the viewport; whether it moved.
    bool ScrollByPixels(Vector2 pixels);
    // Page Up, Page Down, Home and End of this frame.
    void ApplyPageKeys();
    bool TakesKeys() const;

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    bool _clipping = true;
    bool _wheelScrolls = true;
    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContent;
    Vector2 _lastContent;
    Signal<Vector2> _onValueChanged{HandlerErrors::LogAndContinue};
};

}  // namespace Engine
