#pragma once

#include <optional>

#include "engine/core/math.h"

namespace Engine {

class BoxCollider;
class Collider;
class GameObject;
class Rigidbody;

// Physics on interface rectangles. Under a root canvas world space is screen
// space (1 unit = 1 pixel, y up), so a box collider on a rectangle covers it
// once it has the rectangle's size and is centred on the rectangle's centre;
// the depth comes from the box's own z size. A rect tells the physics system
// that the interface layout places it (engine/physics/placed_by_layout.h),
// so once an interface collider has joined, contacts see the frame's final
// layout.
namespace InterfacePhysics {

// Width and height of the box become `size` (the depth is kept); the centre
// moves from the object's origin (the rectangle's pivot) to the middle of
// the rectangle, so pivots other than (0.5, 0.5) still cover it.
void FitBoxToRect(BoxCollider& box, Vector2 size, Vector2 pivot);

// A rigid body that never moves yet reports contacts: every position and
// rotation axis frozen, gravity off.
Rigidbody& AddFrozenBody(GameObject& object);

// The sorting order of the root canvas above the collider's object (its own
// canvas included); none when no canvas lies above it.
std::optional<int> RootCanvasSortingOrder(const Collider& collider);

// The object carries an interface rectangle.
bool IsOnRect(const GameObject& object);

}  // namespace InterfacePhysics
}  // namespace Engine
