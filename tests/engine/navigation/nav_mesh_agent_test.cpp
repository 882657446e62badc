/*
 * Drives a navigation agent through whole frames and checks where it ends up, which way it faces
 * and whether it still has a path. Each test places an agent, gives it a speed and a destination,
 * ticks the world and compares the position with distances worked out by hand. The frame length
 * set in the fixture ties the number of ticks to the distance walked.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgent& Agent(Vector3 at = {}) {
        GameObject& o = world.CreateObject("Agent");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<NavMeshAgent>();
    }
    // Frames last 0.1 s, so Tick(10) is one second. This member must stay above the reference
    // below, which is bound to a part of it.
    TestSupport::TestWorld test{0.1};
    World& world = test.world;
};

TEST_F(NavMeshAgentTest, WalksAtItsSpeedOnTheFloorAndStopsExactlyOnArrival) {
    NavMeshAgent& agent = Agent({0, 1, 0});
    agent.SetSpeed(2);
    ASSERT_TRUE(agent.SetDestination({3, 7, 4}));  // 5 away on the floor; height ignored
    // The destination takes the agent's own height, 1, in place of the 7 that was asked for.
    EXPECT_EQ(agent.Destination(), (Vector3{3, 1, 4}));
    EXPECT_NEAR(agent.RemainingDistance(), 5, 1e-5f);
    world.Tick(10);  // 1 s: 2 units
    Vector3 p = agent.GetTransform().Position();
    // The direction is (3, 4) / 5 = (0.6, 0.8); 2 units along it give 1.2 and 1.6.
    EXPECT_NEAR(p.x, 1.2f, 1e-4f);
    EXPECT_NEAR(p.z, 1.6f, 1e-4f);
    EXPECT_EQ(p.y, 1);
    EXPECT_NEAR(agent.Velocity().Length(), 2, 1e-4f);
    // Two more seconds would allow 4 units where only 3 are left, so an agent that overshot would
    // show here.
    world.Tick(20);
    p = agent.GetTransform().Position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.z, 4, 1e-4f);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity(), (Vector3{}));
}

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistanceAndFacesItsWay) {
    NavMeshAgent& agent = Agent();
    agent.SetSpeed(10);
    agent.SetAngularSpeed(3600);
    agent.SetStoppingDistance(1.5f);
    agent.SetDestination({-4, 0, 0});
    world.Tick(10);
    // The target is 4 away and the agent stops 1.5 short of it, after 2.5 units.
    EXPECT_NEAR(agent.GetTransform().Position().x, -2.5f, 1e-4f);
    EXPECT_NEAR(agent.GetTransform().Forward().x, -1, 1e-4f);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavMeshAgentTest, ObstaclesAreNotAvoided) {
    GameObject& wall = world.CreateObject("Wall");
    wall.AddComponent<BoxCollider>().SetSize({1, 5, 5});
    // The wall spans x from 1.5 to 2.5, right across the straight line to the target.
    wall.GetTransform().SetPosition({2, 0, 0});
    NavMeshAgent& agent = Agent();
    agent.SetSpeed(4);
    agent.SetDestination({4, 0, 0});
    world.Tick(10);
    EXPECT_NEAR(agent.GetTransform().Position().x, 4, 1e-4f);
    EXPECT_NEAR(agent.GetTransform().Position().z, 0, 1e-6f);
}

TEST_F(NavMeshAgentTest, StoppedFrozenOrInactiveAgentsDoNotMove) {
    NavMeshAgent& agent = Agent();
    agent.SetDestination({10, 0, 0});
    agent.SetStopped(true);
    world.Tick(5);
    EXPECT_EQ(agent.GetTransform().Position(), (Vector3{}));
    agent.SetStopped(false);
    // With a time scale of 0 the frames still run but no time passes in them, so the agent stays
    // put although it is no longer stopped.
    world.GetClock().SetTimeScale(0);
    world.Tick(5);
    EXPECT_EQ(agent.GetTransform().Position(), (Vector3{}));
    agent.GetGameObject().SetActive(false);
    // An inactive agent refuses a new destination and keeps the one it had, while Warp below still
    // moves it.
    EXPECT_FALSE(agent.SetDestination({-10, 0, 0}));
    EXPECT_EQ(agent.Destination(), (Vector3{10, 0, 0}));
    agent.Warp({1, 0, 1});
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.GetTransform().Position(), (Vector3{1, 0, 1}));
}

}  // namespace
