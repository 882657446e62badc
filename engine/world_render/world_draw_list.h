#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class OrthographicCamera;
class World;

// One shape of the world as the top-down camera sees it, in screen pixels
// with the origin at the bottom-left corner. Boxes and planes are their
// footprint (the unit square under the object's transform, so turns and
// scales show); spheres and capsules are discs as wide as their widest
// horizontal scale.
struct WorldPrimitive {
    enum class Kind { Quad, Disc };
    Kind kind = Kind::Quad;
    std::array<Vector2, 4> corners{};  // quads: in order around the footprint
    Vector2 center;                    // discs
    float radius = 0;                  // discs, pixels
    Color color;
    float height = 0;  // world y of the object, which decides the order
};

// The mesh renderers the camera sees, in drawing order: lower objects first,
// objects at the same height in the scene's depth-first order. Disabled
// renderers, inactive objects and shapes wholly off screen are left out.
std::vector<WorldPrimitive> BuildWorldDrawList(World& world, const OrthographicCamera& camera, Vector2 screenSize);

}  // namespace Engine
