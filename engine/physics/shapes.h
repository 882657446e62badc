#pragma once

#include "engine/core/math.h"

namespace Engine {

// A collider's shape in world space, with its axis-aligned bounds.
struct WorldShape {
    enum class Kind { Sphere, Box };
    Kind kind = Kind::Sphere;
    Vector3 center;
    float radius = 0;                                // sphere
    Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box: unit axes
    Vector3 halfExtents;                             // box: along each axis
    Vector3 boundsMin, boundsMax;

    static WorldShape Sphere(Vector3 center, float radius);
    static WorldShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
};

// Exactly (+0, +0, +0, 1). For it, q * v is v + (+0, +0, +0) when v is
// finite, to the bit: the cross products are zeros whose signs cancel out,
// and only a -0 becomes +0. Any other bits take the full arithmetic.
bool IsExactIdentity(const Quaternion& q);

// Whether touching shapes count as overlapping.
enum class Touching { Counts, DoesNotCount };

// Exact tests: spheres by distance, boxes by separating axes.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, Touching touching);
bool BoundsOverlap(const WorldShape& a, const WorldShape& b);

}  // namespace Engine
