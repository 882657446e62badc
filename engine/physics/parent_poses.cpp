#include "engine/physics/parent_poses.h"

#include "engine/core/transform.h"

namespace Engine {

Quaternion ParentPoses::Rotation(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? OfParent(*parent).rotation * transform.LocalRotation() : transform.LocalRotation();
}

Vector3 ParentPoses::LossyScale(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? Vector3::Scale(OfParent(*parent).scale, transform.LocalScale()) : transform.LocalScale();
}

const ParentPoses::Pose& ParentPoses::OfParent(const Transform& parent) {
    if (&parent != _lastParent) {
        _lastPose = Of(parent);
        _lastParent = &parent;
    }
    return _lastPose;
}

const ParentPoses::Pose& ParentPoses::Of(const Transform& transform) {
    if (auto it = _poses.find(&transform); it != _poses.end()) return it->second;
    Pose pose{transform.LocalRotation(), transform.LocalScale()};
    if (const Transform* parent = transform.Parent()) {
        const Pose& above = Of(*parent);
        pose = {above.rotation * pose.rotation, Vector3::Scale(above.scale, pose.scale)};
    }
    return _poses.emplace(&transform, pose).first->second;
}

}  // namespace Engine
