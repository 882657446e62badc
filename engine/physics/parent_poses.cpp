/*
 * Rotation and LossyScale combine a transform's own values with its parent's pose, which Of builds
 * from the root down and stores for each ancestor. Stored poses are not refreshed, so an instance
 * must not outlive a move of those parents. TransformPoint uses no stored pose and climbs the
 * levels itself.
 */
#include "engine/physics/parent_poses.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/shapes.h"

namespace Engine {
namespace {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Vector3 ParentPoses::TransformPoint(const Transform& transform, Vector3 local) {
    // Each level's own placement, then its parent's, as Transform does;
    // the parents through their objects, whose accessors inline.
    Vector3 p = local;
    // For example, 1 on an axis with scale 2 and position 5 becomes 7; an unturned parent with
    // scale 3 and position 1 then makes it 22.
    for (const GameObject* o = &transform.Owner(); o; o = o->Parent()) {
        const Transform& t = o->GetTransform();
        Vector3 scaled = Vector3::Scale(p, t.LocalScale());
        Quaternion rotation = t.LocalRotation();
        // A point that is not finite takes the full rotation, where infinity times zero gives NaN.
        Vector3 turned = IsExactIdentity(rotation) && IsFinite(scaled) ? scaled + Vector3{} : rotation * scaled;
        p = turned + t.LocalPosition();
    }
    return p;
}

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
        // This overwrites the pose returned for the previous parent, so callers use the reference
        // at once.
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
    // Map elements keep their addresses through a rehash, so the reference stays good as more
    // poses are added.
    return _poses.emplace(&transform, pose).first->second;
}

}  // namespace Engine
