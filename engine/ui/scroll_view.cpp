/*
 * Moves a content rect within a viewport in answer to drags, wheel notches and paging keys. Input
 * in screen pixels goes through ContentMovement into the content parent's units, BoundsOffset
 * corrects the proposed position, and MoveContentTo writes it and tells listeners. During a drag
 * LateUpdate measures the content's speed against _lastContent; after the release it coasts on
 * that speed. ScrollByPixels does nothing during a drag, so wheel and keys don't compete with the
 * pointer.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tree.h"

namespace Engine {

namespace {
// A rect's box in another object's local space.
Rect BoxIn(const RectTransform& rect, const Transform& space) {
    // Taking the extremes of all four corners also encloses a rect that is rotated in the target
    // space, where two opposite corners would not.
    auto corners = rect.GetWorldCorners();
    Vector3 first = space.InverseTransformPoint(corners[0]);
    float minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const Vector3& c : corners) {
        Vector3 p = space.InverseTransformPoint(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

void ScrollView::SetContent(RectTransform* content) { _content = content; }
RectTransform* ScrollView::Content() const { return _content.Get(); }
void ScrollView::SetViewport(RectTransform* viewport) { _viewport = viewport; }

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

// Works on a proposed position, so callers correct a move before making it. With a view from y
// -300 to 300 and a content box from -750 to 250, the top falls 50 short and the offset is +50.
Vector2 ScrollView::BoundsOffset(Vector2 contentLocal) const {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return {};
    GameObject* contentParent = content->GetGameObject().Parent();
    if (!contentParent) return {};
    Rect view = contentParent == &viewport->GetGameObject() ? viewport->GetRect()
                                                             : BoxIn(*viewport, contentParent->GetTransform());
    Rect own = content->GetRect();
    // The content's rect is relative to its pivot, so adding the pivot's position puts it in the
    // parent's space. The content's own scale and rotation don't enter.
    Rect box{contentLocal.x + own.x, contentLocal.y + own.y, own.width, own.height};

    Vector2 offset;
    if (_horizontal) {
        if (box.width <= view.width) offset.x = view.x - box.x;  // smaller: keep it at the left
        else if (box.x > view.x) offset.x = view.x - box.x;
        else if (box.XMax() < view.XMax()) offset.x = view.XMax() - box.XMax();
    }
    if (_vertical) {
        if (box.height <= view.height) offset.y = view.YMax() - box.YMax();  // smaller: keep it at the top
        else if (box.y > view.y) offset.y = view.y - box.y;
        else if (box.YMax() < view.YMax()) offset.y = view.YMax() - box.YMax();
    }
    return offset;
}

void ScrollView::MoveContentTo(Vector2 local) {
    RectTransform* content = Content();
    if (!content) return;
    Transform& t = content->GetGameObject().GetTransform();
    Vector3 old = t.LocalPosition();
    // Stopping here on an unchanged position keeps listeners from hearing of moves that did not
    // happen.
    if (old.x == local.x && old.y == local.y) return;
    t.SetLocalPosition({local.x, local.y, old.z});
    _onValueChanged.Emit(local);
}

void ScrollView::OnBeginDrag(const PointerEventData& event) {
    RectTransform* content = Content();
    if (!content || !IsActiveAndEnabled()) return;
    _dragging = true;
    // Grabbing the content ends any coasting, and the speed is measured afresh from here.
    _velocity = {};
    _dragStartPointer = event.position;
    _dragStartContent = content->GetGameObject().GetTransform().LocalPosition().XY();
    _lastContent = _dragStartContent;
}

Vector2 ScrollView::ContentMovement(Vector2 pixels) const {
    // Screen pixels to the content parent's units.
    if (GameObject* parent = Content()->GetGameObject().Parent()) {
        Vector3 scale = parent->GetTransform().LossyScale();
        // Under a parent scale of 2, 160 pixels become 80 units. An axis with zero scale stays
        // undivided.
        if (scale.x != 0) pixels.x /= scale.x;
        if (scale.y != 0) pixels.y /= scale.y;
    }
    if (!_horizontal) pixels.x = 0;
    if (!_vertical) pixels.y = 0;
    return pixels;
}

void ScrollView::OnDrag(const PointerEventData& event) {
    RectTransform* content = Content();
    if (!_dragging || !content) return;
    // Measured from the start of the drag, not from the last event, so clamping does not add up: a
    // pointer dragged 100 past an end must come back those 100 before the content follows again.
    Vector2 delta = ContentMovement(event.position - _dragStartPointer);
    Vector2 target = _dragStartContent + delta;
    target += BoundsOffset(target);
    MoveContentTo(target);
}

// The velocity is left standing, for LateUpdate to coast on.
void ScrollView::OnEndDrag(const PointerEventData&) { _dragging = false; }

bool ScrollView::ScrollByPixels(Vector2 pixels) {
    RectTransform* content = Content();
    if (!content || _dragging) return false;
    Vector2 from = content->GetGameObject().GetTransform().LocalPosition().XY();
    Vector2 target = from + ContentMovement(pixels);
    target += BoundsOffset(target);
    // Compared after the correction, so a push against an end counts as no move and leaves the
    // velocity alone.
    if (target.x == from.x && target.y == from.y) return false;
    _velocity = {};
    MoveContentTo(target);
    _lastContent = target;
    return true;
}

bool ScrollView::OnScroll(const PointerEventData& event, Vector2 notches) {
    if (!_wheelScrolls) return false;
    // With Shift, a notch of y -1 becomes x 1 and then -160 pixels: the content moves left,
    // showing what is to the right.
    if (GetWorld().GetInput().GetKey(KeyCode::Shift)) notches = {notches.y != 0 ? -notches.y : notches.x, 0};
    // Away from the user shows what is above: the content moves down; a
    // notch to the right shows what is to the right: the content moves left.
    return ScrollByPixels({-notches.x * NOTCH_PIXELS, -notches.y * NOTCH_PIXELS});
}

bool ScrollView::TakesKeys() const {
    RectTransform* viewport = Viewport();
    if (!_vertical || !viewport || !IsActiveAndEnabled()) return false;
    auto corners = viewport->GetWorldCorners();
    Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    GameObject* hit = UiTree::HitTest(GetWorld(), centre);
    if (!hit) return UiTree::IsCentreVisible(GetWorld(), viewport->GetGameObject());
    // A hit on the view's own object or anything below it counts as the view being on top; a hit
    // elsewhere means something covers it.
    for (GameObject* o = hit; o; o = o->Parent())
        if (o == &GetGameObject()) return true;
    return false;
}

void ScrollView::ApplyPageKeys() {
    const Input& input = GetWorld().GetInput();
    bool pageUp = input.GetKeyDown(KeyCode::PageUp), pageDown = input.GetKeyDown(KeyCode::PageDown);
    bool home = input.GetKeyDown(KeyCode::Home), end = input.GetKeyDown(KeyCode::End);
    // Leaves before the search for input fields and the hit test, which are then made only in
    // frames with a key press.
    if (!pageUp && !pageDown && !home && !end) return;
    // A field being typed in keeps Home and End for its text.
    for (InputField* field : GetWorld().FindObjectsOfType<InputField>(false))
        if (field->IsFocused()) return;
    RectTransform* viewport = Viewport();
    if (!TakesKeys() || !viewport) return;
    auto view = viewport->GetWorldCorners();
    auto all = Content()->GetWorldCorners();
    float page = std::fabs(view[2].y - view[0].y) * PAGE_FRACTION;
    // Home and End move by the whole content, kept at its ends.
    float whole = std::fabs(all[2].y - all[0].y) + page;
    // Positive pixels move the content up, towards its end. A 600 pixel viewport gives a page of
    // 540; opposite keys pressed together cancel out.
    float pixels = (pageDown ? page : 0) - (pageUp ? page : 0) + (end ? whole : 0) - (home ? whole : 0);
    ScrollByPixels({0, pixels});
}

void ScrollView::LateUpdate() {
    RectTransform* content = Content();
    if (!content) return;
    // Runs before the position is read, so that _lastContent below takes in a move made by the
    // keys.
    ApplyPageKeys();
    float dt = GetWorld().GetClock().UnscaledDeltaTime();
    Vector2 position = content->GetGameObject().GetTransform().LocalPosition().XY();
    if (_dragging) {
        if (_inertia && dt > 0) {
            Vector2 frameVelocity = (position - _lastContent) / dt;
            // Blends towards this frame's speed to even out jitter: at dt 0.02 a fifth of the
            // difference is taken, from 0.1 up all of it.
            float k = std::min(1.0f, dt * 10);
            _velocity = _velocity + (frameVelocity - _velocity) * k;
        }
    } else if (_inertia && (_velocity.x != 0 || _velocity.y != 0) && dt > 0) {
        // The power makes the slowdown independent of the frame rate: at rate 0.135 a speed of
        // 1000 is 135 after one second, however many frames that took.
        float decay = std::pow(_decelerationRate, dt);
        _velocity = _velocity * decay;
        // Decay alone would never reach zero, so speeds below one unit per second are cut off.
        if (std::fabs(_velocity.x) < 1) _velocity.x = 0;
        if (std::fabs(_velocity.y) < 1) _velocity.y = 0;
        Vector2 next = position + _velocity * dt;
        Vector2 offset = BoundsOffset(next);
        // A correction means the content ran into an end; only that axis stops.
        if (offset.x != 0) _velocity.x = 0;
        if (offset.y != 0) _velocity.y = 0;
        MoveContentTo(next + offset);
        position = next + offset;
    } else if (!_inertia) {
        _velocity = {};
    }
    _lastContent = position;
}

Vector2 ScrollView::NormalizedPosition() const {
    RectTransform* content = Content();
    RectTransform* viewport = Viewport();
    if (!content || !viewport) return {};
    GameObject* contentParent = content->GetGameObject().Parent();
    if (!contentParent) return {};
    Rect view = contentParent == &viewport->GetGameObject() ? viewport->GetRect()
                                                             : BoxIn(*viewport, contentParent->GetTransform());
    Vector2 local = content->GetGameObject().GetTransform().LocalPosition().XY();
    Rect own = content->GetRect();
    Rect box{local.x + own.x, local.y + own.y, own.width, own.height};
    Vector2 result;
    float hiddenX = box.width - view.width, hiddenY = box.height - view.height;
    if (hiddenX > 0) result.x = Clamp01((view.x - box.x) / hiddenX);
    // With 400 units hidden and the content's top 100 above the view's, y is 0.25. An axis with
    // nothing hidden keeps its 0.
    if (hiddenY > 0) result.y = Clamp01((box.YMax() - view.YMax()) / hiddenY);
    return result;
}

}  // namespace Engine
