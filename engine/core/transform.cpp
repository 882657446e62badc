/*
 * Derives world placement from the local values kept on each transform by following the owners'
 * parent links on each call, so no world-space value is stored that could go stale. World setters
 * convert into the parent's space and store the local result. Changes travel upwards as flags: a
 * setter marks the parents so that caches of subtrees and layout look again, and the world's
 * marking epoch lets repeated marks stop early.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// Moving the epoch on makes earlier walks count as stale, so the next change below climbs again
// and sets this flag. Without it that walk would stop early and the change would go unseen here.
void Transform::ClearSubtreeChanged() {
    _subtreeChanged = false;
    _owner.GetWorld().NoteMarksCleared();
}

void Transform::ClearLayoutChanged() {
    _layoutChanged = false;
    _owner.GetWorld().NoteMarksCleared();
}

bool Transform::ParentsMarked() const { return _parentsMarkedEpoch == _owner.GetWorld().MarkingEpoch(); }

void Transform::MarkSubtreeChanged() {
    _subtreeChanged = true;
    _layoutChanged = true;
    MarkParentsChanged();
}

void Transform::MarkLayoutChanged() {
    _layoutChanged = true;
    if (ParentsMarked()) return;
    for (Transform* t = Parent(); t; t = t->Parent()) {
        t->_layoutChanged = true;
        if (t->ParentsMarked()) return;
    }
}

// The count goes up even where the flag walk is skipped, because a pass comparing ChildMoves must
// notice a second move within the same epoch.
void Transform::MarkParentsChanged() {
    Transform* parent = Parent();
    if (parent) ++parent->_childMoves;
    if (!ParentsMarked()) MarkParents();
}

void Transform::MarkParents() {
    // The whole chain, unless a transform on the way knows its parents are
    // set: a cache may clear a parent's flag while a child's stays set, so a
    // set flag alone says nothing about the flags above it.
    const uint64_t epoch = _owner.GetWorld().MarkingEpoch();
    _parentsMarkedEpoch = epoch;
    for (Transform* t = Parent(); t; t = t->Parent()) {
        t->_subtreeChanged = t->_layoutChanged = true;
        if (t->_parentsMarkedEpoch == epoch) return;
        t->_parentsMarkedEpoch = epoch;
    }
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Each transform's own placement, then its parent's, up to the root: a
    // loop keeps the point in registers along deep interface chains.
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->Parent())
        p = t->_localRotation * Vector3::Scale(p, t->_localScale) + t->_localPosition;
    return p;
}

// Undoes the parents first, then this placement in reverse order. Without rotation, position x 10
// and scale x 2 turn world x 16 into (16 - 10) * 0.5 = 3. An axis scaled to zero gives 0 instead
// of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 p = _localRotation.Inverse() * (inParent - _localPosition);
    auto safe = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    return {p.x * safe(_localScale.x), p.y * safe(_localScale.y), p.z * safe(_localScale.z)};
}

Vector3 Transform::Position() const {
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(world) : world;
    MarkParentsChanged();
}

Quaternion Transform::Rotation() const {
    Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* parent = Parent();
    _localRotation = parent ? parent->Rotation().Inverse() * world : world;
    MarkParentsChanged();
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::Rotate(Vector3 axis, float degrees) { SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation()); }

void Transform::LookAt(Vector3 worldTarget) {
    Vector3 direction = worldTarget - Position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.SqrLength() > 0) SetRotation(Quaternion::LookRotation(direction));
}

}  // namespace Engine
