#include <gtest/gtest.h>

#include "engine/physics/shapes.h"

using namespace Engine;

namespace {

struct ShapeCase {
    const char* name;
    WorldShape a, b;
    bool overlapWhenTouchingCounts;
    bool overlapWhenTouchingDoesNot;
};
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

WorldShape AlignedBox(Vector3 center, Vector3 half) { return WorldShape::Box(center, Quaternion::Identity(), half); }

class ShapesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapesTest, OverlapIsSymmetricAndHonoursTouching) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(ShapesOverlap(c.a, c.b, Touching::Counts), c.overlapWhenTouchingCounts);
    EXPECT_EQ(ShapesOverlap(c.b, c.a, Touching::Counts), c.overlapWhenTouchingCounts);
    EXPECT_EQ(ShapesOverlap(c.a, c.b, Touching::DoesNotCount), c.overlapWhenTouchingDoesNot);
    EXPECT_EQ(ShapesOverlap(c.b, c.a, Touching::DoesNotCount), c.overlapWhenTouchingDoesNot);
}

const Quaternion YAW_45 = Quaternion::AngleAxis(45, Vector3::Up());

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
    EXPECT_NEAR(box.boundsMax.x, 1 + std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.boundsMin.z, 3 - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.boundsMax.y, 3, 1e-5f);
}

}  // namespace
