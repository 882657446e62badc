/*
 * Fits box colliders to interface rectangles, adds bodies that stay put, and answers which canvas
 * order a collider lies under.
 */
#include "engine/ui/interface_physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine::InterfacePhysics {

void FitBoxToRect(BoxCollider& box, Vector2 size, Vector2 pivot) {
    Vector3 old = box.Size();
    box.SetSize({size.x, size.y, old.z});
    Vector3 center = box.Center();
    // The centre is measured from the pivot: a 100 by 40 rectangle with pivot (0, 1) gets (0.5 *
    // 100, -0.5 * 40) = (50, -20). The z offset stays as it was.
    box.SetCenter({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, center.z});
}

Rigidbody& AddFrozenBody(GameObject& object) {
    auto& body = object.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezeAll);
    return body;
}

std::optional<int> RootCanvasSortingOrder(const Collider& collider) {
    const Canvas* root = Canvas::FindRootCanvas(collider.GetGameObject());
    if (!root) return std::nullopt;
    return root->SortingOrder();
}

bool IsOnRect(const GameObject& object) { return object.GetComponent<RectTransform>() != nullptr; }

}  // namespace Engine::InterfacePhysics
