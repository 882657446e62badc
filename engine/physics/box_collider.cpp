/*
 * Both ways of computing the world box place the centre, scale and rotation through the transform
 * and meet in Shape; they differ only in whether the parents' values come from the shared poses.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/parent_poses.h"

namespace Engine {

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    return Shape(t.TransformPoint(_center), t.LossyScale(), t.Rotation());
}

WorldShape BoxCollider::ComputeWorldShapeWith(ParentPoses& poses) const {
    const Transform& t = GetTransform();
    return Shape(ParentPoses::TransformPoint(t, _center), poses.LossyScale(t), poses.Rotation(t));
}

WorldShape BoxCollider::Shape(Vector3 center, Vector3 scale, Quaternion rotation) const {
    // Mirroring makes a scale negative, but half extents must not be: size 2 at scale -3 gives 3.
    Vector3 half{std::fabs(_size.x * scale.x) / 2, std::fabs(_size.y * scale.y) / 2, std::fabs(_size.z * scale.z) / 2};
    return WorldShape::Box(center, rotation, half);
}

}  // namespace Engine
