#pragma once

#include <unordered_map>

#include "engine/core/math.h"

namespace Engine {

class Transform;

// The world rotation and scale of transforms, worked out once for all the
// colliders below them while nothing moves (one contact step): the rows of
// a long list share a few parents, each deep in the interface's tree. The
// values are Transform::Rotation's and Transform::LossyScale's, computed by
// the same steps in the same order, so they are equal to the last bit.
class ParentPoses {
public:
    Quaternion Rotation(const Transform& transform);
    Vector3 LossyScale(const Transform& transform);
    // Transform::TransformPoint's answer to the last bit. A level that does
    // not turn (the identity rotation) skips the rotation's arithmetic,
    // whose result there is known: the point itself with each -0 made +0,
    // while the point is finite. Interface rectangles seldom turn.
    static Vector3 TransformPoint(const Transform& transform, Vector3 local);

private:
    struct Pose {
        Quaternion rotation;
        Vector3 scale;
    };
    const Pose& Of(const Transform& transform);
    // The pose of a collider's parent, asked for twice per collider and in
    // turn by its siblings: the last one is kept apart from the map.
    const Pose& OfParent(const Transform& parent);

    std::unordered_map<const Transform*, Pose> _poses;
    const Transform* _lastParent = nullptr;
    Pose _lastPose;
};

}  // namespace Engine
