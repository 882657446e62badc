#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"

namespace Engine {

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    Vector3 s = t.LossyScale();
    float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return WorldShape::Sphere(t.TransformPoint(_center), std::fabs(_radius) * largest);
}

}  // namespace Engine
