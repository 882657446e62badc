#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A box in the object's local space: centre and size, turned and scaled with
// the object's transform.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    WorldShape ComputeWorldShape() const override;
    WorldShape ComputeWorldShapeWith(ParentPoses& poses) const override;
    std::string TypeName() const override { return "BoxCollider"; }

private:
    WorldShape Shape(Vector3 worldCenter, Vector3 lossyScale, Quaternion rotation) const;

    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

}  // namespace Engine
