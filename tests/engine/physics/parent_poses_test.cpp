#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/parent_poses.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

// Shapes worked out with shared parent poses equal those worked out alone,
// to the last bit, for siblings and cousins under turned and scaled parents.
TEST(ParentPosesTest, SharedPosesGiveTheSameShapesToTheLastBit) {
    struct Level {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    const Level levels[] = {
        {{3, -2, 1}, Quaternion::AngleAxis(30, {0, 0, 1}), {2, 0.5f, 1}},
        {{0.25f, 7, -4}, Quaternion::AngleAxis(-75, {1, 1, 0}), {1, 1, 3}},
        {{-1, 0, 0.5f}, Quaternion::AngleAxis(12.5f, {0, 1, 0}), {-1, 2, 0.75f}},
    };
    TestSupport::TestWorld test;
    World& world = test.world;
    std::vector<const Collider*> colliders;
    GameObject* parent = nullptr;
    int depth = 0;
    for (const Level& level : levels) {
        GameObject& o = world.CreateObject("level" + std::to_string(depth++), parent);
        o.GetTransform().SetLocalPosition(level.position);
        o.GetTransform().SetLocalRotation(level.rotation);
        o.GetTransform().SetLocalScale(level.scale);
        // Two children at each level, so later ones find their parents' poses kept.
        for (int i = 0; i < 2; ++i) {
            GameObject& box = world.CreateObject("box", &o);
            box.GetTransform().SetLocalRotation(Quaternion::AngleAxis(40.0f * (i + 1), {1, 0, 1}));
            box.GetTransform().SetLocalScale({1.5f, 1, 0.5f});
            auto& collider = box.AddComponent<BoxCollider>();
            collider.SetCenter({0.5f, -0.25f, 1});
            collider.SetSize({2, 1, 3});
            colliders.push_back(&collider);
            GameObject& ball = world.CreateObject("ball", &o);
            ball.GetTransform().SetLocalScale({1, 3, 2});
            ball.AddComponent<SphereCollider>().SetCenter({0, 1, 0});
            colliders.push_back(ball.GetComponent<SphereCollider>());
        }
        parent = &o;
    }
    ParentPoses poses;
    for (const Collider* c : colliders) {
        SCOPED_TRACE(c->GetGameObject().Path());
        WorldShape alone = c->ComputeWorldShape();
        WorldShape shared = c->ComputeWorldShapeWith(poses);
        EXPECT_EQ(std::memcmp(&alone, &shared, sizeof(WorldShape)), 0);
        EXPECT_NE(alone.boundsMin.x, alone.boundsMax.x);  // a real shape, not an empty one
    }
}

}  // namespace
