#include "settings/rect_transform_extensions.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/io/exceptions.h"

using Engine::RectTransform;
using Engine::Vector2;

Vector2 RectTransformExtensions::GetAnchoredPositionWithPivot(const RectTransform& t) {
    Vector2 size = t.SizeDelta(), pivot = t.Pivot(), anchored = t.AnchoredPosition();
    return {size.x * pivot.x - anchored.x, size.y * pivot.y - anchored.y};
}

void RectTransformExtensions::SetPivotWithSamePosition(RectTransform& t, Vector2 newPivot) {
    Vector2 p = GetAnchoredPositionWithPivot(t);
    Vector2 s = t.SizeDelta();
    t.SetPivot(newPivot);
    t.SetAnchoredPosition({newPivot.x * s.x - p.x, newPivot.y * s.y - p.y});
}

namespace {

// The point a rect's anchored position is measured from, under `parent` as
// last synced: the rect's own sync computes it with these very operations,
// so the result is the same to the bit.
Vector2 AnchorReference(const RectTransform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    const Vector2 parentSize = parent.SyncedSize();
    const Vector2 parentPivot = parent.Pivot();
    const Vector2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    const Vector2 span = anchorMax - anchorMin;
    return parentMin + Vector2::Scale(parentSize, anchorMin + Vector2::Scale(span, pivot));
}

}  // namespace

// The plain sequence is: anchors, anchored position, pivot (which moves the
// local position by the change of the anchor reference), then the width and
// the height against the new anchors. A rect under a parent rect ends in the
// same state with the local position and the size delta set once each,
// computed here as those setters would. A source beside it needs no walk of
// its own to be read: the setters have brought their common parent in line.
void RectTransformExtensions::CopySizeAndPosition(RectTransform& to, const RectTransform& from) {
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    const RectTransform* parent = to.ParentRect();
    if (!parent) {
        to.SetAnchoredPosition(from.AnchoredPosition());
        to.SetPivot(from.Pivot());
        Engine::Rect rect = from.GetRect();
        to.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect.width);
        to.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect.height);
        return;
    }
    Vector2 anchored;
    if (from.ParentRect() == parent) {
        from.SyncSelf();
        anchored = from.GetGameObject().GetTransform().LocalPosition().XY() -
                   AnchorReference(*parent, from.AnchorMin(), from.AnchorMax(), from.Pivot());
    } else {
        anchored = from.AnchoredPosition();  // brings `from` in line, so its synced size is current
    }
    const Vector2 anchorMin = to.AnchorMin(), anchorMax = to.AnchorMax();
    const Vector2 reference = AnchorReference(*parent, anchorMin, anchorMax, to.Pivot());
    to.SetPivot(from.Pivot());
    const Vector2 pivotedReference = AnchorReference(*parent, anchorMin, anchorMax, to.Pivot());
    Vector2 local = reference + anchored;
    if (pivotedReference != reference) local = local + (pivotedReference - reference);

    const Vector2 stretched = Vector2::Scale(parent->SyncedSize(), anchorMax - anchorMin);
    const Vector2 size = from.SyncedSize(), sizeDelta = to.SizeDelta();
    const Vector2 wanted{size.x - stretched.x, size.y - stretched.y};
    // An axis whose value compares equal keeps its own (a setter that finds
    // nothing to change writes nothing).
    to.SetSizeDelta({sizeDelta.x == wanted.x ? sizeDelta.x : wanted.x, sizeDelta.y == wanted.y ? sizeDelta.y : wanted.y});
    to.SetLocalPosition2D(local);
}

Vector2 RectTransformExtensions::GetSizeWithCurrentAnchors(const RectTransform& t) {
    Engine::Rect rect = t.GetRect();
    return {rect.XMax() - rect.x, rect.YMax() - rect.y};
}

RectTransform* RectTransformExtensions::GetChildRect(const RectTransform& t, int index) {
    const Engine::GameObject& object = t.GetGameObject();
    if (index < 0 || static_cast<size_t>(index) >= object.ChildCount())
        throw Engine::ArgumentException("Transform child out of bounds: " + std::to_string(index));
    return object.Child(static_cast<size_t>(index)).GetComponent<RectTransform>();
}

std::vector<RectTransform*> RectTransformExtensions::GetChildsRect(const RectTransform& t) {
    std::vector<RectTransform*> result;
    const int count = static_cast<int>(t.GetGameObject().ChildCount());
    result.reserve(count);
    for (int i = 0; i < count; ++i) result.push_back(GetChildRect(t, i));
    return result;
}

std::array<Engine::Vector3, 4> RectTransformExtensions::GetWorldCorners(const RectTransform& t) {
    return t.GetWorldCorners();
}
