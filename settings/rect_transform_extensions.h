#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

// Operations on interface rectangles used by templates and native ads.
class RectTransformExtensions {
public:
    // (sizeDelta.x * pivot.x - anchoredPosition.x, sizeDelta.y * pivot.y - anchoredPosition.y)
    static Engine::Vector2 GetAnchoredPositionWithPivot(const Engine::RectTransform& t);
    // Changes the pivot and moves the anchored position so the rect stays put.
    static void SetPivotWithSamePosition(Engine::RectTransform& t, Engine::Vector2 newPivot);
    // Gives `to` the anchors, anchored position, pivot and rect size of `from`.
    static void CopySizeAndPosition(Engine::RectTransform& to, const Engine::RectTransform& from);
    // Width and height of the rect.
    static Engine::Vector2 GetSizeWithCurrentAnchors(const Engine::RectTransform& t);
    // The child at `index` (sibling order) as a rect; null when the child has
    // no rect. Throws Engine::ArgumentException when the index is out of range.
    static Engine::RectTransform* GetChildRect(const Engine::RectTransform& t, int index);
    // Every child in sibling order, each as GetChildRect gives it.
    static std::vector<Engine::RectTransform*> GetChildsRect(const Engine::RectTransform& t);
    // A new array of the world corners: bottom-left, top-left, top-right, bottom-right.
    static std::array<Engine::Vector3, 4> GetWorldCorners(const Engine::RectTransform& t);
};
