/*
 * Checks that a MeshRenderer shows its shared material until GetMaterial is first called, which
 * gives it a copy of its own that later calls return again.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/world_render/mesh_renderer.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

TEST(MeshRendererTest, OwnMaterialIsACopyMadeOnceAndDroppedWithANewSharedOne) {
    TestSupport::TestWorld test;
    auto shared = std::make_shared<Material>(Material{"Team", Color{0, 0, 1, 1}});
    auto& a = test.world.CreateObject("A").AddComponent<MeshRenderer>(shared, MeshShape::Capsule);
    auto& b = test.world.CreateObject("B").AddComponent<MeshRenderer>(shared);
    EXPECT_EQ(&a.CurrentMaterial(), shared.get());
    EXPECT_FALSE(a.HasOwnMaterial());

    Material& own = a.GetMaterial();
    EXPECT_EQ(&a.GetMaterial(), &own);
    EXPECT_EQ(own.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(own.name, "Team (Instance)");
    // Painting the copy red must leave both b and the shared material blue.
    own.color = {1, 0, 0, 1};
    EXPECT_EQ(a.CurrentMaterial().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.CurrentMaterial().color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(shared->color, (Color{0, 0, 1, 1}));

    // Setting a shared material discards the red copy, even when the new one is null; the shape is
    // not affected.
    a.SetSharedMaterial(nullptr);  // falls back to a default material
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.CurrentMaterial().color, Color::White());
    EXPECT_EQ(a.Shape(), MeshShape::Capsule);
}

}  // namespace
