/*
 * Checks the list of flat primitives built from a world's mesh renderers: its order, what is left
 * out, and the pixel geometry and colour of the entries. The fixture sets up one camera, Shape
 * adds objects with a material and a mesh, and List builds the result from the world as it stands
 * at that moment. Colours serve as the shapes' identities where the order matters.
 */
#include "engine/world_render/world_draw_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/world_render/mesh_renderer.h"
#include "engine/world_render/orthographic_camera.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;

// A 1000 x 2000 screen, camera over the origin, 100 pixels a unit.
struct DrawListFixture : ::testing::Test {
    const Vector2 SCREEN{1000, 2000};
    TestSupport::TestWorld t;
    // Points at a component made in SetUp that belongs to the world, so it is valid only as long
    // as the world keeps that object.
    OrthographicCamera* camera = nullptr;

    void SetUp() override {
        auto& object = t.world.CreateObject("Camera");
        object.GetTransform().SetPosition({0, 20, 0});
        camera = &object.AddComponent<OrthographicCamera>();
        // Size 10 is half the visible height, hence 2000 / (2 * 10) = 100 pixels a unit, with the
        // origin at (500, 1000).
        camera->SetOrthographicSize(10);
    }

    GameObject& Shape(const std::string& name, MeshShape shape, Vector3 position, Color color) {
        auto& object = t.world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        // A separate material for each shape, so that no two share a colour by accident.
        object.AddComponent<MeshRenderer>(std::make_shared<Material>(Material{name, color}), shape);
        return object;
    }

    std::vector<WorldPrimitive> List() { return BuildWorldDrawList(t.world, *camera, SCREEN); }
};

TEST_F(DrawListFixture, LowerObjectsFirstThenSceneOrder) {
    // Created at heights 2, 0, 1, 0. The floors tie and keep their order of creation, so the list
    // runs FloorA, FloorB, Mid, High, and drawing it in order lets higher shapes cover lower ones.
    Shape("High", MeshShape::Sphere, {0, 2, 0}, Color::Rgb(255, 0, 0));
    Shape("FloorA", MeshShape::Plane, {0, 0, 0}, Color::Rgb(0, 255, 0));
    Shape("Mid", MeshShape::Cube, {1, 1, 1}, Color::Rgb(0, 0, 255));
    Shape("FloorB", MeshShape::Plane, {2, 0, 2}, Color::Rgb(255, 255, 0));
    auto list = List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].color, Color::Rgb(0, 255, 0));
    EXPECT_EQ(list[1].color, Color::Rgb(255, 255, 0));
    EXPECT_EQ(list[2].color, Color::Rgb(0, 0, 255));
    EXPECT_EQ(list[3].color, Color::Rgb(255, 0, 0));
}

TEST_F(DrawListFixture, LeavesOutHiddenDisabledAndOffScreenShapes) {
    Shape("Inactive", MeshShape::Cube, {0, 0, 0}, Color::White()).SetActive(false);
    auto& parent = t.world.CreateObject("Parent");
    // The child itself stays active; it has to vanish because its parent is inactive.
    Shape("UnderInactive", MeshShape::Cube, {0, 0, 0}, Color::White()).SetParent(&parent, true);
    parent.SetActive(false);
    Shape("Disabled", MeshShape::Sphere, {0, 0, 0}, Color::White()).GetComponent<MeshRenderer>()->SetEnabled(false);
    // 5 units right is 1000 pixels: past the right edge (the half-unit shape ends at 1050).
    Shape("FarRight", MeshShape::Cube, {5.6f, 0, 0}, Color::White());
    // Centred at y 1000 - 1060 = -60 with a radius of 50, it ends at -10, just outside the screen.
    Shape("FarDown", MeshShape::Sphere, {0, 0, -10.6f}, Color::White());
    // Partly on screen: kept.
    Shape("Edge", MeshShape::Sphere, {5.2f, 0, 0}, Color::Rgb(1, 2, 3));
    // The remaining sphere is centred at x 1020, beyond the edge, but reaches back to 970. Testing
    // centres alone would lose it.
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].color, Color::Rgb(1, 2, 3));
}

TEST_F(DrawListFixture, BoxesShowTheirScaledAndTurnedFootprint) {
    auto& box = Shape("Box", MeshShape::Cube, {1, 0, 2}, Color::White());
    // The 5 is the height, which must not show from above.
    box.GetTransform().SetLocalScale({2, 5, 1});
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].kind, WorldPrimitive::Kind::Quad);
    // 2 x 1 units centred on (1, 2): pixels x 500 + [0, 200], y 1000 + [150, 250].
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    // The bounds are taken over the corners so that the test doesn't depend on where the list
    // starts or which way round it goes.
    for (Vector2 p : list[0].corners) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 500, 1e-3);
    EXPECT_NEAR(maxX, 700, 1e-3);
    EXPECT_NEAR(minY, 1150, 1e-3);
    EXPECT_NEAR(maxY, 1250, 1e-3);

    // Turned 45 degrees about up, a unit square stands on its corner.
    box.GetTransform().SetLocalScale({1, 1, 1});
    box.GetTransform().SetPosition({0, 0, 0});
    box.GetTransform().SetRotation(Quaternion::AngleAxis(45, Vector3::Up()));
    list = List();
    ASSERT_EQ(list.size(), 1u);
    // Half the diagonal of a unit square in pixels: 70.71, so corners are expected at (500,
    // 1070.71) and (570.71, 1000).
    float half = 0.70710678f * 100;
    bool top = false, right = false;
    for (Vector2 p : list[0].corners) {
        top |= std::abs(p.x - 500) < 0.01f && std::abs(p.y - (1000 + half)) < 0.01f;
        right |= std::abs(p.x - (500 + half)) < 0.01f && std::abs(p.y - 1000) < 0.01f;
    }
    EXPECT_TRUE(top && right);
}

TEST_F(DrawListFixture, DiscsTakeTheWidestHorizontalScale) {
    auto& parent = t.world.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({2, 1, 2});
    auto& ball = Shape("Ball", MeshShape::Capsule, {0, 0, 0}, Color::White());
    ball.SetParent(&parent, false);
    ball.GetTransform().SetLocalPosition({1, 0, 1});
    // The vertical 9 must not count: taking the widest of all three axes would give a radius of
    // 4.5 units instead of 1.5.
    ball.GetTransform().SetLocalScale({0.5f, 9, 1.5f});
    auto list = List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, WorldPrimitive::Kind::Disc);
    // World scale 1 x 3 horizontally: radius 1.5 units; centre at world (2, 2).
    EXPECT_NEAR(list[0].radius, 150, 1e-3);
    EXPECT_NEAR(list[0].center.x, 700, 1e-3);
    EXPECT_NEAR(list[0].center.y, 1200, 1e-3);
}

TEST_F(DrawListFixture, FollowsTheOwnMaterialCopy) {
    auto shared = std::make_shared<Material>(Material{"Shared", Color::Rgb(10, 10, 10)});
    auto& a = t.world.CreateObject("A");
    a.AddComponent<MeshRenderer>(shared, MeshShape::Sphere);
    auto& b = t.world.CreateObject("B");
    // One unit higher, so this sphere is second in the list by its height.
    b.GetTransform().SetPosition({0, 1, 0});
    // GetMaterial gives this renderer a copy of its own, so the write leaves the shared material,
    // and with it the first sphere, at its old colour.
    b.AddComponent<MeshRenderer>(shared, MeshShape::Sphere).GetMaterial().color = Color::Rgb(200, 0, 0);
    auto list = List();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].color, Color::Rgb(10, 10, 10));
    EXPECT_EQ(list[1].color, Color::Rgb(200, 0, 0));
}

}  // namespace
