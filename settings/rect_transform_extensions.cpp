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

void RectTransformExtensions::CopySizeAndPosition(RectTransform& to, const RectTransform& from) {
    to.SetAnchorMin(from.AnchorMin());
    to.SetAnchorMax(from.AnchorMax());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetPivot(from.Pivot());
    Engine::Rect rect = from.GetRect();
    to.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect.width);
    to.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect.height);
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
