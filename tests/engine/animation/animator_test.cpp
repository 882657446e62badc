/*
 * Steps a world in frames of a quarter second and reads an Animator's current state and normalized
 * time, which is the time played divided by the state's length. The fixture adds a looping Idle of
 * 2 s first, which makes it the starting state, and an Attack of 0.5 s that does not loop.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "tests/support/test_world.h"

using namespace Engine;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        animator.AddState("Idle", 2);
        animator.AddState("Attack", 0.5f, false);
    }
    TestSupport::TestWorld test{0.25};
    // The references bind to members declared above them, so this order must be kept.
    World& world = test.world;
    Animator& animator = world.CreateObject("Hero").AddComponent<Animator>();
    LogCapture log;
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndAdvancesOnScaledTime) {
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    world.Tick(9);  // 2.25 s after the first frame's start at 0
    // 2.25 s over a length of 2 s gives 1.125.
    EXPECT_NEAR(animator.NormalizedTime(), 1.125f, 1e-5f);  // looping states count on
    world.GetClock().SetTimeScale(0);
    world.Tick(4);
    EXPECT_NEAR(animator.NormalizedTime(), 1.125f, 1e-5f);
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceFromTheStartAndHoldsNonLoopingStates) {
    std::vector<std::string> started;
    animator.StateStarted().Connect(animator, [&](const std::string& name) { started.push_back(name); });
    world.Tick(3);
    animator.Play("Attack");
    EXPECT_TRUE(animator.IsInState("Attack"));
    EXPECT_EQ(animator.NormalizedTime(), 0);
    world.Tick(4);
    // Four frames last 1 s, twice the length of Attack, yet the value stops at 1.
    EXPECT_EQ(animator.NormalizedTime(), 1);
    animator.Play("Attack");
    EXPECT_EQ(animator.NormalizedTime(), 0);
    // Playing the state that is already current restarts it and signals again.
    EXPECT_EQ(started, (std::vector<std::string>{"Attack", "Attack"}));
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
    animator.Play("Dance");
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("'Dance'"), 1);
}

}  // namespace
