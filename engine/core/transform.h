#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace Engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent.
// Interface rectangles keep their local position here too.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        MarkParentsChanged();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q;
        MarkParentsChanged();
    }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        MarkParentsChanged();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    // Rotates about a world axis through the object's position.
    void Rotate(Vector3 axis, float degrees);
    void LookAt(Vector3 worldTarget);

    // World point of a local point, and the reverse.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    GameObject& Owner() const { return _owner; }
    Transform* Parent() const;

    // Whether anything below this object's own placement changed since the
    // flag was last cleared: a child's placement, children added, removed,
    // activated or deactivated, or a change a component reported through
    // MarkSubtreeChanged. Caches of whole subtrees (interface bounds) read
    // it; a new transform starts changed.
    bool SubtreeChanged() const { return _subtreeChanged; }
    void ClearSubtreeChanged();
    // Sets the flag here and on every parent.
    void MarkSubtreeChanged();
    // Sets the flag on every parent (this object's placement changed).
    void MarkParentsChanged();
    // The same kind of flag for the interface layout pass, which alone
    // clears it: set with SubtreeChanged, and also when components below are
    // enabled or disabled or children are reordered (MarkLayoutChanged).
    bool LayoutChanged() const { return _layoutChanged; }
    void ClearLayoutChanged();
    // Sets the layout flag here and on every parent.
    void MarkLayoutChanged();
    // Counts the changes of the direct children's placements (and of the
    // children themselves): a pass that placed them knows they stand as it
    // left them while the count stays.
    uint64_t ChildMoves() const { return _childMoves; }

private:
    // Whether every parent up to the root had both flags set by a walk since
    // the world's marking epoch last moved on (any flag cleared, any object
    // moved to another parent): then a walk from here has nothing to set.
    bool ParentsMarked() const;
    // The walk up from this transform's parent, setting both flags.
    void MarkParents();

    GameObject& _owner;
    uint64_t _parentsMarkedEpoch = 0;  // the world's marking epoch at that walk; 0: never
    bool _subtreeChanged = true;
    bool _layoutChanged = true;
    uint64_t _childMoves = 0;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
};

}  // namespace Engine
