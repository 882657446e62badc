#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace Engine {

Transform* Transform::Parent() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkSubtreeChanged() {
    _subtreeChanged = true;
    _layoutChanged = true;
    MarkParentsChanged();
}

void Transform::MarkLayoutChanged() {
    for (Transform* t = this; t; t = t->Parent()) t->_layoutChanged = true;
}

void Transform::MarkParentsChanged() {
    // The whole chain, without stopping at a set flag: a cache may clear a
    // parent's flag while a child's stays set.
    Transform* parent = Parent();
    if (parent) ++parent->_childMoves;
    for (Transform* t = parent; t; t = t->Parent()) t->_subtreeChanged = t->_layoutChanged = true;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = _localRotation * Vector3::Scale(local, _localScale) + _localPosition;
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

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
    if (direction.SqrLength() > 0) SetRotation(Quaternion::LookRotation(direction));
}

}  // namespace Engine
