#include "engine/physics/parent_poses.h"

#include "engine/core/transform.h"

namespace Engine {

Quaternion ParentPoses::Rotation(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? Of(*parent).rotation * transform.LocalRotation() : transform.LocalRotation();
}

Vector3 ParentPoses::LossyScale(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? Vector3::Scale(Of(*parent).scale, transform.LocalScale()) : transform.LocalScale();
}

const ParentPoses::Pose& ParentPoses::Of(const Transform& transform) {
    if (auto it = _poses.find(&transform); it != _poses.end()) return it->second;
    Pose pose{Rotation(transform), LossyScale(transform)};
    return _poses.emplace(&transform, pose).first->second;
}

}  // namespace Engine
