/*
 * Builds named objects in a fresh world, runs sphere queries of the physics system on them, and
 * compares the names of the objects found with an expected list. Because whole vectors are
 * compared, a test fails on a wrong order or a repeated entry as well as on a wrong member.
 * Queries follow changes to objects directly, often with no Tick between, so the tests also pin
 * down that such changes show at once. Physics settings live in the fixture's world, which gtest
 * builds anew for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

class OverlapQueryTest : public ::testing::Test {
protected:
    // The returned collider is also the caller's way to the object, through GetGameObject and
    // GetTransform, for scaling, switching off or destroying it.
    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius = 0.5f, int layer = 0) {
        GameObject& o = world.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(position);
        auto& c = o.AddComponent<SphereCollider>();
        c.SetRadius(radius);
        return c;
    }
    // Keeps the order and any duplicates of its input. Each pointer is followed, so none may be
    // null.
    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) names.push_back(c->GetGameObject().Name());
        return names;
    }
    // UseGlobal leaves the choice about triggers to the physics setting that SetQueriesHitTriggers
    // changes; the other values override it for one call.
    std::vector<std::string> Query(Vector3 center, float radius, int32_t mask = LayerMask::ALL_LAYERS,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Names(physics.OverlapSphere(center, radius, mask, triggers));
    }

    // Must stay the first of the three: members are initialised in the order they are declared,
    // world refers into test, and physics is fetched through world.
    TestSupport::TestWorld test;
    World& world = test.world;
    Physics& physics = world.System<Physics>();
};

TEST_F(OverlapQueryTest, ListsCollidersInTheOrderTheyJoinedNotByDistance) {
    Sphere("far", {9, 0, 0});
    Sphere("near", {1, 0, 0});
    Sphere("outside", {20, 0, 0});
    Sphere("middle", {5, 0, 0});
    // Sorted by distance the answer would be near, middle, far. The nearest point of "outside" is
    // at 20 - 0.5 = 19.5, beyond 10.
    EXPECT_EQ(Query({0, 0, 0}, 10), (std::vector<std::string>{"far", "near", "middle"}));
}

TEST_F(OverlapQueryTest, CountsTouchingAndScalesWithTheObject) {
    // Radius 0.5 at distance 10.5 touches a query sphere of radius 10.
    Sphere("touching", {10.5f, 0, 0});
    // Its nearest point is at 10.6 - 0.5 = 10.1, just out of reach.
    Sphere("beyond", {10.6f, 0, 0});
    auto& scaled = Sphere("scaled", {0, 0, 12});
    // Nearest point 12 - 2.5 = 9.5, within 10; with the unscaled radius it would be 11.5 and the
    // query would miss it.
    scaled.GetTransform().SetLocalScale({1, 1, 5});  // world radius 2.5
    EXPECT_EQ(Query({0, 0, 0}, 10), (std::vector<std::string>{"touching", "scaled"}));
}

TEST_F(OverlapQueryTest, BoxesUseTheirTransformAndCentre) {
    GameObject& o = world.CreateObject("box");
    o.GetTransform().SetPosition({0, 0, 14});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    box.SetCenter({0, 0, -3});  // world centre z = 11, near face at z = 10
    // With the offset ignored, the near face would be at 14 - 1 = 13 and this query would find
    // nothing.
    EXPECT_EQ(Query({0, 0, 0}, 10.5f), (std::vector<std::string>{"box"}));
    EXPECT_TRUE(Query({0, 0, 0}, 9.9f).empty());
}

TEST_F(OverlapQueryTest, SkipsWhatIsNotSimulatedAndFiltersLayersAndTriggers) {
    // The spheres share one position well inside the query, so distance decides nothing here and
    // their state alone does.
    Sphere("disabled", {1, 0, 0}).SetEnabled(false);
    Sphere("inactive", {1, 0, 0}).GetGameObject().SetActive(false);
    Sphere("layer3", {1, 0, 0}, 0.5f, 3);
    Sphere("trigger", {1, 0, 0}).SetTrigger(true);
    Sphere("plain", {1, 0, 0});
    auto& doomed = Sphere("destroyed", {1, 0, 0});
    // No Tick follows before the queries, so a destroyed object has to drop out at once.
    world.Destroy(doomed.GetGameObject());

    EXPECT_EQ(Query({0, 0, 0}, 5), (std::vector<std::string>{"layer3", "trigger", "plain"}));
    EXPECT_EQ(Query({0, 0, 0}, 5, LayerMask::Of({3})), (std::vector<std::string>{"layer3"}));
    EXPECT_EQ(Query({0, 0, 0}, 5, ~LayerMask::Of({3})), (std::vector<std::string>{"trigger", "plain"}));
    EXPECT_EQ(Query({0, 0, 0}, 5, LayerMask::ALL_LAYERS, QueryTriggerInteraction::Ignore),
              (std::vector<std::string>{"layer3", "plain"}));
    // From here UseGlobal leaves triggers out, while an explicit Collide still finds them.
    physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(Query({0, 0, 0}, 5), (std::vector<std::string>{"layer3", "plain"}));
    EXPECT_EQ(Query({0, 0, 0}, 5, LayerMask::ALL_LAYERS, QueryTriggerInteraction::Collide),
              (std::vector<std::string>{"layer3", "trigger", "plain"}));
}

TEST_F(OverlapQueryTest, CollidersThatComeBackKeepTheirPlaceInTheOrder) {
    // Only enabled colliders on active objects are kept for queries; one that
    // is switched off and on again, or waits under an inactive parent, still
    // comes in the order it joined.
    GameObject& parent = world.CreateObject("parent");
    auto& first = Sphere("first", {1, 0, 0});
    auto& second = Sphere("second", {2, 0, 0});
    second.GetGameObject().SetParent(&parent);
    Sphere("third", {3, 0, 0});
    GameObject& late = world.CreateObject("late", &parent);
    late.GetTransform().SetPosition({4, 0, 0});
    parent.SetActive(false);
    late.AddComponent<SphereCollider>();  // wakes only when its parent is active
    first.SetEnabled(false);
    EXPECT_EQ(Query({0, 0, 0}, 10), (std::vector<std::string>{"third"}));
    // Lets a frame pass with the colliders off, so their places must outlast it.
    world.Tick();
    first.SetEnabled(true);
    parent.SetActive(true);
    EXPECT_EQ(Query({0, 0, 0}, 10), (std::vector<std::string>{"first", "second", "third", "late"}));
    // The two ways of switching off are swapped from the first round, and "second" comes back
    // before "first", so listing by time of return would give the wrong order.
    first.GetGameObject().SetActive(false);
    second.SetEnabled(false);
    world.Tick();
    second.SetEnabled(true);
    first.GetGameObject().SetActive(true);
    EXPECT_EQ(Query({0, 0, 0}, 10), (std::vector<std::string>{"first", "second", "third", "late"}));
}

TEST_F(OverlapQueryTest, SeesMovesAndDestructionOfTheSameFrame) {
    auto& mover = Sphere("mover", {50, 0, 0});
    EXPECT_TRUE(Query({0, 0, 0}, 5).empty());
    // Moved from x = 50 to x = 1 and queried without a Tick, so a position remembered from the
    // last query or frame would fail.
    mover.GetTransform().SetPosition({1, 0, 0});
    EXPECT_EQ(Query({0, 0, 0}, 5), (std::vector<std::string>{"mover"}));
    world.Tick();
    world.Destroy(mover.GetGameObject());
    EXPECT_TRUE(Query({0, 0, 0}, 5).empty());
    world.Tick();
    EXPECT_TRUE(Query({0, 0, 0}, 5).empty());
}

}  // namespace
