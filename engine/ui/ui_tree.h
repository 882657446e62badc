#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Canvas;
class GameObject;
class RectTransform;
class World;

// One interface object as the renderer and the hit test see it.
struct UiElement {
    GameObject* object = nullptr;   // valid during the visit only
    RectTransform* rect = nullptr;
    std::array<Vector3, 4> corners;  // world = screen pixels, origin bottom-left
    Rect screenRect;                 // box of the corners, origin bottom-left
    float alpha = 1;                 // product of the canvas groups above
    bool raycastsAllowed = true;     // no canvas group above turns hits off
    bool interactable = true;        // no canvas group above turns interaction off
    bool clipped = false;            // a clipping scroll view lies above
    Rect clipRect;                   // screen pixels, origin bottom-left, when clipped
    const Canvas* rootCanvas = nullptr;
    int sortingOrder = 0;
};

// Whole-tree operations of the interface layer.
class UiTree {
public:
    // Reconciles every rect with its parent (and root canvases with the
    // screen) and applies the layout groups: a child whose own groups may
    // fit its size is laid out before its parent's groups place it, the
    // others after, so that one pass leaves every rect (and its Transform)
    // in line. The event system runs it at the start of each frame and again
    // after LateUpdate; the renderer and the script runner may run it before
    // reading positions (it is idempotent).
    static void Rebuild(World& world);

    // Every object with a rect that is active in the hierarchy, under an
    // enabled root canvas, in draw order: root canvases by sorting order
    // (stable: equal orders keep scene order), then depth first, parents
    // before children, later siblings after (on top of) earlier ones.
    static void VisitInDrawOrder(World& world, const std::function<void(const UiElement&)>& visitor);
    // The same, leaving out subtrees that lie wholly outside `area` (screen
    // pixels, origin bottom-left, edges included) or outside their clip rect:
    // what a drawing of that area can show. Subtree boxes are kept on the
    // rects between visits, so a frame in which little moved visits little.
    static void VisitInDrawOrder(World& world, const Rect& area,
                                 const std::function<void(const UiElement&)>& visitor);

    // The topmost pointer target at a screen point (origin bottom-left): the
    // last, in draw order, enabled graphic with RaycastTarget on whose rect
    // contains the point, inside its clip rect, with raycasts allowed. Null
    // when nothing is hit.
    static GameObject* HitTest(World& world, Vector2 screenPoint);

    // Whether the object is drawn with its centre on screen and inside its
    // clip rect; the centre (origin bottom-left) is written to `centre`.
    static bool IsCentreVisible(World& world, const GameObject& object, Vector2* centre = nullptr);

    // Of the candidates, the one drawn last (on top); null when none of them
    // is drawn.
    static GameObject* TopmostOf(World& world, const std::vector<GameObject*>& candidates);
};

}  // namespace Engine
