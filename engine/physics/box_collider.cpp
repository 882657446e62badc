#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace Engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    Vector3 scale = t.LossyScale();
    Vector3 half{std::fabs(_size.x * scale.x) / 2, std::fabs(_size.y * scale.y) / 2, std::fabs(_size.z * scale.z) / 2};
    return WorldShape::Box(t.TransformPoint(_center), t.Rotation(), half);
}

}  // namespace Engine
