/*
 * Checks the overlap test for spheres and boxes, and the axes and bounds stored in a box. A table
 * of shape pairs feeds one parameterised test, which tries each pair both ways round and under
 * both rules for touching. Boxes are then checked against bounds worked out by hand, and bit for
 * bit against a helper that always does the rotation's full arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/physics/shapes.h"

using namespace Engine;

namespace {

// The two expected results differ just for shapes that meet exactly: true when touching counts,
// false when it does not. Pairs that overlap in depth give true twice, and pairs apart give false
// twice.
struct ShapeCase {
    const char* name;
    WorldShape a, b;
    bool overlapWhenTouchingCounts;
    bool overlapWhenTouchingDoesNot;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ShapeCase;
// failures then show the case's name.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Takes half extents: {1, 1, 1} makes a box 2 wide.
WorldShape AlignedBox(Vector3 center, Vector3 half) { return WorldShape::Box(center, Quaternion::Identity(), half); }

class ShapesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapesTest, OverlapIsSymmetricAndHonoursTouching) {
    const ShapeCase& c = GetParam();
    // Both argument orders are tried because sphere against box and box against sphere have to
    // agree.
    EXPECT_EQ(ShapesOverlap(c.a, c.b, Touching::Counts), c.overlapWhenTouchingCounts);
    EXPECT_EQ(ShapesOverlap(c.b, c.a, Touching::Counts), c.overlapWhenTouchingCounts);
    EXPECT_EQ(ShapesOverlap(c.a, c.b, Touching::DoesNotCount), c.overlapWhenTouchingDoesNot);
    EXPECT_EQ(ShapesOverlap(c.b, c.a, Touching::DoesNotCount), c.overlapWhenTouchingDoesNot);
}

// A box with half extents of 1 turned this way reaches about 1.414 along x and z, and still 1
// along y.
const Quaternion YAW_45 = Quaternion::AngleAxis(45, Vector3::Up());

// Numbers behind the close cases. SphereOffBoxCorner: the centre is 0.6 past the corner on x and
// y, so about 0.849 away, more than the radius 0.8. SphereReachesTurnedBoxCorner: the sphere
// starts at 1.8 - 0.5 = 1.3, short of 1.414 but past an unturned face at 1.
// TurnedBoxGapOnDiagonal: the centres are about 2.263 apart along an axis both boxes share, and
// their half extents there add up to 1.5. The lambda at the end turns case names into test names,
// so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapesTest,
    ::testing::Values(
        ShapeCase{"SpheresApart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.5f, 0, 0}, 1), false, false},
        ShapeCase{"SpheresTouching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true, false},
        ShapeCase{"SpheresOverlapping", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({1.5f, 0, 0}, 1), true,
                  true},
        // The sphere is near the box's corner: inside its bounds on each axis but
        // farther than its radius from the corner.
        ShapeCase{"SphereOffBoxCorner", WorldShape::Sphere({1.6f, 1.6f, 0}, 0.8f), AlignedBox({0, 0, 0}, {1, 1, 1}),
                  false, false},
        ShapeCase{"SphereTouchingBoxFace", WorldShape::Sphere({1.5f, 0, 0}, 0.5f), AlignedBox({0, 0, 0}, {1, 1, 1}),
                  true, false},
        ShapeCase{"SphereInsideBox", WorldShape::Sphere({0.2f, 0, 0}, 0.1f), AlignedBox({0, 0, 0}, {1, 1, 1}), true,
                  true},
        // A box turned 45 degrees about y reaches sqrt(2) along x.
        ShapeCase{"SphereReachesTurnedBoxCorner", WorldShape::Sphere({1.8f, 0, 0}, 0.5f),
                  WorldShape::Box({0, 0, 0}, YAW_45, {1, 1, 1}), true, true},
        ShapeCase{"SphereMissesUnturnedBox", WorldShape::Sphere({2.6f, 0, 0}, 0.5f), AlignedBox({0, 0, 0}, {1, 1, 1}),
                  false, false},
        ShapeCase{"BoxesSideBySide", AlignedBox({0, 0, 0}, {1, 1, 1}), AlignedBox({2, 0, 0}, {1, 1, 1}), true, false},
        ShapeCase{"BoxesOverlapping", AlignedBox({0, 0, 0}, {1, 1, 1}), AlignedBox({1.5f, 1.5f, 0}, {1, 1, 1}), true,
                  true},
        ShapeCase{"BoxesApartOnZ", AlignedBox({0, 0, 0}, {1, 1, 1}), AlignedBox({0, 0, 3}, {1, 1, 1}), false, false},
        // Bounds overlap but the turned box's corner stops short of the other
        // box: only a separating axis finds the gap.
        ShapeCase{"TurnedBoxGapOnDiagonal", WorldShape::Box({0, 0, 0}, YAW_45, {1, 1, 1}),
                  WorldShape::Box({1.6f, 0, 1.6f}, YAW_45, {0.5f, 1, 0.5f}), false, false},
        ShapeCase{"TurnedBoxCornerInside", WorldShape::Box({0, 0, 0}, YAW_45, {1, 1, 1}),
                  AlignedBox({1.9f, 0, 0}, {0.6f, 0.6f, 0.6f}), true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeBoundsTest, TurnedBoxBoundsCoverItsCorners) {
    WorldShape box = WorldShape::Box({1, 2, 3}, YAW_45, {1, 1, 1});
    // Each bound is the centre plus or minus the reach: sqrt(2) on x and z, and 1 on y, as the
    // turn about y leaves height alone.
    EXPECT_NEAR(box.boundsMax.x, 1 + std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.boundsMin.z, 3 - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.boundsMax.y, 3, 1e-5f);
}

}  // namespace

namespace {

// The box as the rotation's full arithmetic gives it, for comparison.
WorldShape TurnedByArithmetic(Vector3 center, Quaternion rotation, Vector3 half) {
    // Fields not set below keep their defaults, and the memcmp in the test reads them too, so they
    // must match what WorldShape::Box leaves there.
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vector3::Right();
    s.axes[1] = rotation * Vector3::Up();
    s.axes[2] = rotation * Vector3::Forward();
    s.halfExtents = half;
    // How far the box extends from its centre along each world axis: the sum over its axes of the
    // absolute component times the half extent. For YAW_45 and half extents of 1, x gets 0.707 + 0
    // + 0.707 = 1.414.
    Vector3 reach;
    const float e[3] = {half.x, half.y, half.z};
    // Keep the order of the additions: float sums can differ in the last bit when regrouped.
    for (int i = 0; i < 3; ++i)
        reach += Vector3{std::fabs(s.axes[i].x), std::fabs(s.axes[i].y), std::fabs(s.axes[i].z)} * e[i];
    // A negative half extent is not corrected: -1 about a centre of 0 gives a minimum of 1 and a
    // maximum of -1.
    s.boundsMin = center - reach;
    s.boundsMax = center + reach;
    return s;
}

// An unturned box skips the rotation's arithmetic; its shape is the same to
// the last bit, for zeros of both signs, flat, huge, negative and
// non-finite sizes, and rotations that are the identity but for a zero's sign.
TEST(ShapeBoundsTest, UnturnedBoxesEqualTheRotationsArithmeticToTheLastBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first three equal the identity when compared as floats, since -0 == 0; YAW_45 covers a
    // box that really turns.
    const Quaternion rotations[] = {Quaternion::Identity(), {-0.0f, 0, 0, 1}, {0, -0.0f, -0.0f, 1}, YAW_45};
    const Vector3 centers[] = {{0, 0, 0}, {-0.0f, -0.0f, -0.0f}, {3.5f, -2, 0}, {-3e38f, 1e-45f, -0.0f}};
    // With half.x infinite, the zero components of the first axis multiply to NaN, so the reach on
    // y and z is NaN as well. A shortcut that simply copied the half extents would give 1 and 0
    // there.
    const Vector3 halves[] = {{1, 1, 1},   {0, 0, 0},      {0.5f, 2, 0},    {3e38f, 3e38f, 0},
                              {-1, 2, 0},     {1, 2, -0.0f}, {inf, 1, 0}, {1, nan, 0}, {1e-45f, 0, 7}};
    for (const Quaternion& rotation : rotations)
        for (Vector3 center : centers)
            for (Vector3 half : halves) {
                // One of 4 * 4 * 9 = 144 combinations; without the trace a failed memcmp would not
                // tell which.
                SCOPED_TRACE(testing::Message() << "rotation " << rotation.x << " " << rotation.y << " "
                                                << rotation.z << " " << rotation.w << ", center " << center.x << " "
                                                << center.y << " " << center.z << ", half " << half.x << " "
                                                << half.y << " " << half.z);
                WorldShape shape = WorldShape::Box(center, rotation, half);
                WorldShape expected = TurnedByArithmetic(center, rotation, half);
                EXPECT_EQ(std::memcmp(&shape, &expected, sizeof(WorldShape)), 0);
            }
}

}  // namespace
