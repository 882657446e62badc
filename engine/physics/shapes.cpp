/*
 * Builds spheres and boxes in world space together with their axis-aligned bounds, and tests pairs
 * of them for overlap. ShapesOverlap picks the test by the two kinds and passes the Touching rule
 * down, which decides whether an exact tie between distance and reach is an overlap. The tests
 * work on centers, radii, axes and half extents and do not consult the bounds, which BoundsOverlap
 * compares on its own.
 */
#include "engine/physics/shapes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace Engine {
namespace {

// Below this, two box axes count as parallel in the cross-axis tests.
constexpr float PARALLEL_EPSILON = 1e-6f;

// At distance 1 and reach 1 the shapes are apart only when touching does not count.
bool Separated(float distance, float reach, Touching touching) {
    return touching == Touching::Counts ? distance > reach : distance >= reach;
}

float Component(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

bool SphereSphere(const WorldShape& a, const WorldShape& b, Touching touching) {
    // Both sides stay squared, which spares a square root.
    float reach = a.radius + b.radius;
    float d2 = (a.center - b.center).SqrLength();
    return touching == Touching::Counts ? d2 <= reach * reach : d2 < reach * reach;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box, Touching touching) {
    Vector3 d = sphere.center - box.center;
    float distance2 = 0;
    for (int i = 0; i < 3; ++i) {
        float along = Vector3::Dot(d, box.axes[i]);
        float extent = Component(box.halfExtents, i);
        // How far the center lies beyond the box's faces on this axis, or zero between them. A
        // center at 2 along an axis of half extent 1 gives 1, so a sphere of radius 1 just
        // touches; a center inside the box sums to zero.
        float outside = std::max(std::fabs(along) - extent, 0.0f);
        distance2 += outside * outside;
    }
    float r2 = sphere.radius * sphere.radius;
    return touching == Touching::Counts ? distance2 <= r2 : distance2 < r2;
}

bool BoxBox(const WorldShape& a, const WorldShape& b, Touching touching) {
    float R[3][3], AbsR[3][3], PaddedR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Dot products of the axes express b's axes in a's frame, so the later tests need only
            // these numbers and t.
            R[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            AbsR[i][j] = std::fabs(R[i][j]);
            PaddedR[i][j] = AbsR[i][j] + PARALLEL_EPSILON;
        }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};

    for (int i = 0; i < 3; ++i) {
        // Face axes use the unpadded values. With padding, side-by-side boxes would have a reach
        // slightly above their distance and no longer tie, so touching faces would pass as overlap
        // even when they should not count.
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (Separated(std::fabs(t[i]), ea[i] + rb, touching)) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        float distance = std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]);
        if (Separated(distance, ra + eb[j], touching)) return false;
    }
    // The nine axes a_i x b_j; nearly parallel pairs give near-zero axes, and
    // the padding keeps those from separating boxes that overlap.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * PaddedR[i2][j] + ea[i2] * PaddedR[i1][j];
            float rb = eb[j1] * PaddedR[i][j2] + eb[j2] * PaddedR[i][j1];
            // The center offset projected on the cross axis. That axis is not normalized, but its
            // length scales distance and reach alike, so the comparison holds.
            float distance = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (Separated(distance, ra + rb, touching)) return false;
        }
    }
    return true;
}

}  // namespace

WorldShape WorldShape::Sphere(Vector3 center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    Vector3 r{radius, radius, radius};
    s.boundsMin = center - r;
    s.boundsMax = center + r;
    return s;
}

bool IsExactIdentity(const Quaternion& q) {
    // Comparing bits rejects -0, which a plain == 0 would accept.
    return std::bit_cast<uint32_t>(q.x) == 0 && std::bit_cast<uint32_t>(q.y) == 0 &&
           std::bit_cast<uint32_t>(q.z) == 0 && q.w == 1.0f;
}

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = halfExtents;
    // The shortcut must match the full sum below. An infinite extent times a zero axis component
    // gives NaN there, and a -0 extent sums to +0, so such values take the long way.
    if (IsExactIdentity(rotation) && std::isfinite(halfExtents.x) && std::isfinite(halfExtents.y) &&
        std::isfinite(halfExtents.z) && !std::signbit(halfExtents.x) && !std::signbit(halfExtents.y) &&
        !std::signbit(halfExtents.z)) {
        // An unturned box (most of an interface's): its axes are the unit
        // axes as the rotation gives them, and the reach summed below is the
        // half extents themselves, zeros and all.
        s.boundsMin = center - halfExtents;
        s.boundsMax = center + halfExtents;
        return s;
    }
    s.axes[0] = rotation * Vector3::Right();
    s.axes[1] = rotation * Vector3::Up();
    s.axes[2] = rotation * Vector3::Forward();
    Vector3 reach;
    for (int i = 0; i < 3; ++i) {
        float e = Component(halfExtents, i);
        // Each axis adds its absolute components times its extent. A box of half extents 1 turned
        // 45 degrees about z reaches about 0.707 + 0.707 = 1.414 along x and y, and 1 along z.
        reach += Vector3{std::fabs(s.axes[i].x), std::fabs(s.axes[i].y), std::fabs(s.axes[i].z)} * e;
    }
    s.boundsMin = center - reach;
    s.boundsMax = center + reach;
    return s;
}

bool BoundsOverlap(const WorldShape& a, const WorldShape& b) {
    // Bounds that merely touch pass, so shapes in exact contact are not ruled out here.
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x && a.boundsMin.y <= b.boundsMax.y &&
           b.boundsMin.y <= a.boundsMax.y && a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b, Touching touching) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b, touching);
    if (a.kind == K::Sphere) return SphereBox(a, b, touching);
    if (b.kind == K::Sphere) return SphereBox(b, a, touching);
    return BoxBox(a, b, touching);
}

}  // namespace Engine
