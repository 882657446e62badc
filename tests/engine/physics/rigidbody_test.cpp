/*
 * Sets bodies moving, advances the world by whole ticks of 0.1 s, and reads the resulting
 * transforms back. The expected values follow from velocity times elapsed time, with gravity added
 * where it is left on. Tolerances are used where rounding builds up over steps, exact equality
 * where a body must not move at all.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    // A new body at the origin on each call, with gravity on until a test turns it off.
    Rigidbody& Body() { return world.CreateObject("body").AddComponent<Rigidbody>(); }
    TestSupport::TestWorld test{0.1};
    World& world = test.world;
};

TEST_F(RigidbodyTest, GravityAcceleratesOnScaledTime) {
    Rigidbody& body = Body();
    // The factor 55 holds because velocity grows before the position moves in each step. Moving
    // first would sum 0 to 9, giving 45 and a fall of about 4.41 in place of 5.40.
    world.Tick(10);  // 1 s in steps of 0.1: v = 9.81, fall = 0.1 * 9.81 * (1 + ... + 10)
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-4f);
    EXPECT_NEAR(body.GetTransform().Position().y, -9.81f * 0.1f * 0.1f * 55, 1e-3f);
    // The body still has its speed of 9.81, so it stands still because no time passes, not because
    // it was stopped.
    world.GetClock().SetTimeScale(0);
    Vector3 before = body.GetTransform().Position();
    world.Tick(5);
    EXPECT_EQ(body.GetTransform().Position(), before);
}

TEST_F(RigidbodyTest, FrozenAxesAndKinematicBodiesStayPut) {
    Rigidbody& frozen = Body();
    frozen.SetConstraints(RigidbodyConstraints::FreezeAll);
    frozen.SetVelocity({1, 2, 3});
    frozen.SetAngularVelocity({90, 0, 0});
    Rigidbody& slide = Body();
    slide.SetUseGravity(false);
    slide.SetConstraints(RigidbodyConstraints::FreezePositionY);
    slide.SetVelocity({1, 5, 0});
    Rigidbody& kinematic = Body();
    kinematic.SetKinematic(true);
    // One second in all: slide covers 1 in x, while its 5 in y is blocked. The kinematic body has
    // gravity left on and still must not fall.
    world.Tick(10);
    EXPECT_EQ(frozen.GetTransform().Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(frozen.GetTransform().Rotation(), Quaternion::Identity());
    EXPECT_NEAR(slide.GetTransform().Position().x, 1, 1e-4f);
    EXPECT_EQ(slide.GetTransform().Position().y, 0);
    EXPECT_EQ(kinematic.GetTransform().Position(), (Vector3{0, 0, 0}));
}

TEST_F(RigidbodyTest, BodiesSwitchedOffStayPutAndMoveAgainWhenBack) {
    GameObject& parent = world.CreateObject("parent");
    Rigidbody& disabled = Body();
    Rigidbody& under = world.CreateObject("under", &parent).AddComponent<Rigidbody>();
    for (Rigidbody* body : {&disabled, &under}) {
        body->SetUseGravity(false);
        body->SetVelocity({10, 0, 0});
    }
    world.Tick();  // 0.1 s: both at x = 1
    disabled.SetEnabled(false);
    parent.SetActive(false);
    // At speed 10 these ticks would add 3 if either body still moved.
    world.Tick(3);
    EXPECT_NEAR(disabled.GetTransform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(under.GetTransform().Position().x, 1, 1e-4f);
    disabled.SetEnabled(true);
    parent.SetActive(true);
    // Reaching x = 2 shows two things: the velocity survived being off, and the time missed is not
    // made up, which would give 5.
    world.Tick();
    EXPECT_NEAR(disabled.GetTransform().Position().x, 2, 1e-4f);
    EXPECT_NEAR(under.GetTransform().Position().x, 2, 1e-4f);
}

TEST_F(RigidbodyTest, AngularVelocityTurnsAboutTheWorldAxis) {
    Rigidbody& body = Body();
    body.SetUseGravity(false);
    body.SetAngularVelocity({0, 90, 0});
    // 90 degrees a second for one second is a quarter turn about y, which takes forward from the z
    // axis onto the x axis.
    world.Tick(10);
    Vector3 forward = body.GetTransform().Forward();
    // The absolute value accepts a turn in either direction.
    EXPECT_NEAR(std::fabs(forward.x), 1, 1e-4f);
    EXPECT_NEAR(forward.z, 0, 1e-4f);
}

}  // namespace
