#pragma once

#include "engine/physics/collider.h"

namespace Engine {

// A sphere in the object's local space; its world radius grows with the
// largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    WorldShape ComputeWorldShape() const override;
    WorldShape ComputeWorldShapeWith(ParentPoses& poses) const override;
    std::string TypeName() const override { return "SphereCollider"; }

private:
    WorldShape Shape(Vector3 worldCenter, Vector3 lossyScale) const;

    Vector3 _center;
    float _radius = 0.5f;
};

}  // namespace Engine
