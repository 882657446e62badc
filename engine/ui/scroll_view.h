#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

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
class ScrollView final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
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
    bool Clipping() const { return _clipping; }
    void SetClipping(bool value) { _clipping = value; }

    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }
    // 0 at the start (top or left), 1 at the end; 0 when nothing to scroll.
    Vector2 NormalizedPosition() const;
    // Invoked with the content's new local position whenever the view moves it.
    UiEvent<Vector2>& OnValueChanged() { return _onValueChanged; }

    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    std::string TypeName() const override { return "ScrollView"; }

protected:
    void LateUpdate() override;

private:
    // Movement that brings the content back inside the viewport.
    Vector2 BoundsOffset(Vector2 contentLocal) const;
    void MoveContentTo(Vector2 local);

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    bool _clipping = true;
    bool _dragging = false;
    Vector2 _velocity;
    Vector2 _dragStartPointer;
    Vector2 _dragStartContent;
    Vector2 _lastContent;
    UiEvent<Vector2> _onValueChanged;
};

}  // namespace Engine
