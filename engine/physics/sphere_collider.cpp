/*
 * Turns a local sphere into a world sphere; both entry points, with or without shared parent
 * poses, end in Shape.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/parent_poses.h"

namespace Engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    return Shape(GetTransform().TransformPoint(_center), GetTransform().LossyScale());
}

WorldShape SphereCollider::ComputeWorldShapeWith(ParentPoses& poses) const {
    return Shape(ParentPoses::TransformPoint(GetTransform(), _center), poses.LossyScale(GetTransform()));
}

WorldShape SphereCollider::Shape(Vector3 center, Vector3 s) const {
    // Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) becomes
    // 1.5.
    float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(center, std::fabs(_radius) * largest);
}

}  // namespace Engine
