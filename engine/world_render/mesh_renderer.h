#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/world_render/material.h"

namespace Engine {

// The primitive a renderer draws, at the object's transform (unit size,
// scaled by the transform).
enum class MeshShape { Cube, Sphere, Capsule, Plane };

// Draws a primitive with a material. The shared material may serve many
// renderers; GetMaterial() gives this renderer a copy of its own on first
// use (later calls return the same copy), so changing that copy's colour
// changes this object alone.
class MeshRenderer : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Material> shared, MeshShape shape = MeshShape::Cube);

    MeshShape Shape() const { return _shape; }
    void SetShape(MeshShape shape) { _shape = shape; }

    // The material in use: the object's own copy once made, else the shared one.
    const Material& CurrentMaterial() const { return *_material; }
    const std::shared_ptr<Material>& SharedMaterial() const { return _shared; }
    // Replaces the shared material and drops the object's own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    Material& GetMaterial();
    bool HasOwnMaterial() const { return _ownsCopy; }

    std::string TypeName() const override { return "MeshRenderer"; }

private:
    std::shared_ptr<Material> _shared;
    std::shared_ptr<Material> _material;
    bool _ownsCopy = false;
    MeshShape _shape = MeshShape::Cube;
};

}  // namespace Engine
