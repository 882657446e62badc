/*
 * Checks that two shortcuts for world geometry change no bit of the result: shapes computed
 * through a shared ParentPoses against shapes computed alone, and ParentPoses::TransformPoint
 * against Transform::TransformPoint. Both tests nest objects under one another, take the same
 * result by each path and compare raw bytes with memcmp. Bytes are needed because float comparison
 * calls 0 and -0 equal, which would hide a lost sign, and calls NaN unequal to itself, which would
 * fail matching results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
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
    // Each level hangs under the one before, so turns and uneven scales compound; the last also
    // mirrors x with its scale of -1.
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
        // The running number makes the names level0, level1 and level2, so the path in a failure's
        // trace tells the levels apart.
        GameObject& o = world.CreateObject("level" + std::to_string(depth++), parent);
        o.GetTransform().SetLocalPosition(level.position);
        o.GetTransform().SetLocalRotation(level.rotation);
        o.GetTransform().SetLocalScale(level.scale);
        // Two children at each level, so later ones find their parents' poses kept.
        for (int i = 0; i < 2; ++i) {
            GameObject& box = world.CreateObject("box", &o);
            // Turns the two boxes by 40 and 80 degrees, so siblings share a parent but not a
            // shape.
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
        // Set after the children are made, so the next level becomes their sibling and its own
        // children their cousins.
        parent = &o;
    }
    // One object serves the whole loop, so poses kept for one collider can be used for the next.
    // Nothing in the loop moves an object, so a kept pose stays right.
    ParentPoses poses;
    for (const Collider* c : colliders) {
        SCOPED_TRACE(c->GetGameObject().Path());
        WorldShape alone = c->ComputeWorldShape();
        WorldShape shared = c->ComputeWorldShapeWith(poses);
        // Compares the whole struct, so every field has to match, including ones a shape's kind
        // might not use.
        EXPECT_EQ(std::memcmp(&alone, &shared, sizeof(WorldShape)), 0);
        EXPECT_NE(alone.boundsMin.x, alone.boundsMax.x);  // a real shape, not an empty one
    }
}

// World points worked out with the shortcut for levels that do not turn
// equal Transform::TransformPoint's to the last bit: zeros of both signs in
// points, positions and scales, negative and zero scales, huge and
// non-finite values, and levels that turn between those that do not.
TEST(ParentPosesTest, WorldPointsEqualTransformsToTheLastBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The identity rotation: a level with it does not turn.
    const Quaternion still{0, 0, 0, 1};
    struct Level {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    struct Chain {
        const char* name;
        std::vector<Level> levels;  // root first
    };
    // Each chain aims at a place where leaving out arithmetic could show. Adding 0 to -0 gives 0,
    // so a skipped addition can change a sign. An infinite scale times a zero coordinate gives
    // NaN, which a skipped multiplication would miss. Two positions of 3e38 add up past the
    // largest float, about 3.4e38, and become infinite.
    const Chain chains[] = {
        {"still, unit scale", {{{0, 0, 0}, still, {1, 1, 1}}, {{10, -20, 0}, still, {1, 1, 1}}}},
        {"negative zeros in positions",
         {{{-0.0f, -0.0f, -0.0f}, still, {1, 1, 1}}, {{-0.0f, 5, -0.0f}, still, {1, 1, 1}}}},
        {"negative and zero scales",
         {{{1, 2, 0}, still, {-1, 1, -1}}, {{-0.0f, 0, -0.0f}, still, {0, -2, 1}}, {{0, 0, 0}, still, {1, -0.0f, 1}}}},
        {"a turned level between still ones",
         {{{3, 0, 0}, still, {1, 1, 1}},
          {{0, 1, -0.0f}, Quaternion::AngleAxis(90, {0, 0, 1}), {2, 2, 2}},
          {{-0.0f, -0.0f, 0}, still, {1, 1, 1}}}},
        {"negative zeros in the rotation", {{{0, 0, 0}, {-0.0f, 0, -0.0f, 1}, {1, 1, 1}}, {{1, 1, 1}, still, {1, 1, 1}}}},
        {"huge values", {{{3e38f, -3e38f, 0}, still, {1, 1, 1}}, {{3e38f, 0, 0}, still, {2, 1, 1}}}},
        {"an infinite scale", {{{0, 0, 0}, still, {1, 1, 1}}, {{1, 0, 0}, still, {inf, 1, 1}}}},
        {"a position not a number", {{{nan, 0, 0}, still, {1, 1, 1}}, {{0, 0, 0}, still, {1, 1, 1}}}},
    };
    // 1e-45f rounds to the smallest float above zero, so halving it or flushing it to zero would
    // lose it.
    const Vector3 points[] = {{0, 0, 0},      {-0.0f, -0.0f, -0.0f}, {0.5f, -0.25f, 0}, {-0.0f, 3, -0.0f},
                              {1e-45f, -1e-45f, 0}, {inf, 0, 0},      {0, -inf, 0},     {nan, 1, 0}};
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.name);
        // A new world for each chain, so nothing carries over from the one before.
        TestSupport::TestWorld test;
        GameObject* parent = nullptr;
        for (const Level& level : chain.levels) {
            GameObject& o = test.world.CreateObject("level", parent);
            o.GetTransform().SetLocalPosition(level.position);
            o.GetTransform().SetLocalRotation(level.rotation);
            o.GetTransform().SetLocalScale(level.scale);
            parent = &o;
        }
        for (Vector3 point : points) {
            SCOPED_TRACE(testing::Message() << "point " << point.x << ", " << point.y << ", " << point.z);
            // After the loop above, parent is the deepest object, so the point passes through
            // every level up to the root. A chain must have at least one level, or parent would be
            // null here.
            Vector3 expected = parent->GetTransform().TransformPoint(point);
            Vector3 shared = ParentPoses::TransformPoint(parent->GetTransform(), point);
            // NaN results pass only when their bit patterns agree too. The values are printed
            // because the memcmp result alone would not tell what differed.
            EXPECT_EQ(std::memcmp(&expected, &shared, sizeof(Vector3)), 0)
                << shared.x << ", " << shared.y << ", " << shared.z << " instead of " << expected.x << ", "
                << expected.y << ", " << expected.z;
        }
    }
}

}  // namespace
