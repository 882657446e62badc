/*
 * Steps tweens on positions and scales with frames of a quarter second and checks the values
 * written, the callbacks and the number still active. A test starts a tween, chains its options on
 * the returned reference, then ticks the world, which moves the running tweens on and runs their
 * completion callbacks. The scenarios cover settings read at the start, time scale, overlapping
 * tweens, early ends, and tweens begun from a callback or from a component's Update.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Ease;
using Engine::Handle;
using Engine::Tween;
using Engine::Vector3;

// Quarter-second frames keep the expected values exact.
class TweensTest : public ::testing::Test {
protected:
    // The order of the members matters: `test` is declared first, so it is built before world() is
    // used to set the `tweens` reference.
    TweensTest() : test(0.25), tweens(world().System<Engine::Tweens>()) {}
    Engine::World& world() { return test.world; }
    Engine::Transform& NewTarget(const std::string& name = "Target") {
        return world().CreateObject(name).GetTransform();
    }

    TestSupport::TestWorld test;
    Engine::Tweens& tweens;
};

TEST_F(TweensTest, MovesLinearlyFromTheStartValueAndCompletesOnceAtTheEnd) {
    auto& target = NewTarget();
    target.SetLocalPosition({2, 0, 0});
    int completions = 0;
    tweens.MoveLocal(target, {6, 4, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });

    // The way from (2, 0, 0) to (6, 4, 0) is 4 on two axes, so each quarter of the second adds 1
    // to both. The first tick already moves the target.
    const std::vector<Vector3> expected = {{3, 1, 0}, {4, 2, 0}, {5, 3, 0}, {6, 4, 0}};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        world().Tick();
        EXPECT_EQ(target.LocalPosition(), expected[frame]) << "frame " << frame;
        EXPECT_EQ(completions, frame + 1 == expected.size() ? 1 : 0) << "frame " << frame;
    }
    world().Tick(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, DefaultEasingIsOutQuadAndASettingForLaterTweens) {
    EXPECT_EQ(tweens.Settings().defaultEase, Ease::OutQuad);
    auto& first = NewTarget();
    auto& second = NewTarget();
    Tween& outQuad = tweens.MoveLocal(first, {4, 0, 0}, 1.0f);
    // Changed between the two starts: a tween takes the default when it starts, so the first keeps
    // OutQuad.
    tweens.Settings().defaultEase = Ease::InQuad;
    Tween& inQuad = tweens.MoveLocal(second, {4, 0, 0}, 1.0f);
    EXPECT_EQ(outQuad.GetEase(), Ease::OutQuad);
    EXPECT_EQ(inQuad.GetEase(), Ease::InQuad);

    world().Tick(2);  // half way
    EXPECT_FLOAT_EQ(first.LocalPosition().x, 3.0f);   // 4 x 0.75
    EXPECT_FLOAT_EQ(second.LocalPosition().x, 1.0f);  // 4 x 0.25
}

TEST_F(TweensTest, TimeScaleZeroFreezesScaledTweensButNotOnesOnRealTime) {
    auto& scaled = NewTarget();
    auto& real = NewTarget();
    int scaledDone = 0;
    tweens.MoveLocal(scaled, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++scaledDone; });
    tweens.MoveLocal(real, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale(true);
    world().Tick();
    world().GetClock().SetTimeScale(0);
    // Ten frames are 2.5 s of real time, enough for the real-time tween to end, while the scaled
    // one keeps the quarter it has done. Three more frames at scale 1 finish the rest.
    world().Tick(10);
    EXPECT_FLOAT_EQ(scaled.LocalPosition().x, 1.0f);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_FLOAT_EQ(real.LocalPosition().x, 4.0f);

    world().GetClock().SetTimeScale(1);
    world().Tick(3);
    EXPECT_FLOAT_EQ(scaled.LocalPosition().x, 4.0f);
    EXPECT_EQ(scaledDone, 1);
}

TEST_F(TweensTest, TimeModeIsASettingReadWhenATweenStarts) {
    tweens.Settings().ignoreTimeScale = true;
    auto& target = NewTarget();
    Tween& tween = tweens.ScaleTo(target, {3, 3, 3}, 0.5f).SetEase(Ease::Linear);
    EXPECT_TRUE(tween.IgnoresTimeScale());
    world().GetClock().SetTimeScale(0);
    world().Tick();
    // Half of the 0.5 s has passed on real time, so the scale is halfway from 1 to 3.
    EXPECT_EQ(target.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(target.LocalPosition(), Vector3(0, 0, 0));  // only the scale moves
}

TEST_F(TweensTest, SnappingRoundsEveryWrittenValueToWholeUnits) {
    auto& target = NewTarget();
    tweens.MoveLocal(target, {7, -7, 0.4f}, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
    std::vector<Vector3> seen;
    for (int i = 0; i < 4; ++i) {
        world().Tick();
        seen.push_back(target.LocalPosition());
    }
    // The unrounded x values are 1.75, 3.5, 5.25 and 7. A rounded value does not feed the next
    // step: adding 1.75 to the written 4 would give 6 in the third frame, not 5. The end value is
    // rounded too, so z stops at 0 rather than 0.4.
    const std::vector<Vector3> expected = {{2, -2, 0}, {4, -4, 0}, {5, -5, 0}, {7, -7, 0}};
    EXPECT_EQ(seen, expected);
}

TEST_F(TweensTest, DestroyedTargetStopsTheTweenQuietlyWithoutItsCallback) {
    Engine::LogCapture log;
    auto& target = NewTarget();
    int completions = 0;
    Handle<Tween> tween = &tweens.MoveLocal(target, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    world().Tick();
    world().Destroy(target.Owner());
    world().Tick(6);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsAlive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TweensTest, NewestTweenOnATargetWinsWhileBothRun) {
    auto& target = NewTarget();
    std::vector<std::string> completed;
    tweens.MoveLocal(target, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed.push_back("first"); });
    world().Tick();  // x = 2
    tweens.MoveLocal(target, {-2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { completed.push_back("second"); });
    // Alone, the first tween would put x at 4 here; the later start wins. The first still keeps
    // its own time from 0 to 8, so it lands on 8 in the fourth frame.
    world().Tick();
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.0f);  // the second's half way from 2 to -2
    world().Tick();
    EXPECT_FLOAT_EQ(target.LocalPosition().x, -2.0f);
    EXPECT_EQ(completed, std::vector<std::string>{"second"});
    world().Tick();  // the first runs alone now
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 8.0f);
    EXPECT_EQ(completed, (std::vector<std::string>{"second", "first"}));
}

TEST_F(TweensTest, CompletionCallbacksOfOneFrameRunInStartOrder) {
    std::vector<int> order;
    // The durations 0.5, 0.4 and 0.3 s all end in the second frame; ordering by end time would
    // give 2, 1, 0.
    for (int i = 0; i < 3; ++i)
        tweens.MoveLocal(NewTarget(), {1, 0, 0}, 0.5f - 0.1f * i).OnComplete([&order, i] { order.push_back(i); });
    world().Tick(2);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweensTest, ZeroDurationEndsAtItsFirstStepAndAChainedTweenStepsNextFrame) {
    auto& target = NewTarget();
    int secondDone = 0;
    // The callback starts a tween while the tick is still running. The new one takes its first
    // step in the next tick, so the scale is still 0 after this one.
    tweens.ScaleTo(target, {0, 0, 0}, 0.0f).OnComplete([&] {
        tweens.ScaleTo(target, {1, 1, 1}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++secondDone; });
    });
    world().Tick();
    EXPECT_EQ(target.LocalScale(), Vector3(0, 0, 0));
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    world().Tick();
    EXPECT_EQ(target.LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    world().Tick();
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TweensTest, KillStopsWithoutCallbackAndCompleteJumpsToTheEnd) {
    auto& killed = NewTarget();
    auto& completed = NewTarget();
    int killedCalls = 0;
    int completedCalls = 0;
    Tween& a = tweens.MoveLocal(killed, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++killedCalls; });
    Tween& b = tweens.MoveLocal(completed, {4, 0, 0}, 1.0f).OnComplete([&] { ++completedCalls; });
    world().Tick();
    // Kill() leaves the target where its last step put it, at 4 x 0.25 = 1.
    a.Kill();
    // Complete() writes the end value and runs the callback inside the call, so both are checked
    // before another tick.
    b.Complete();
    EXPECT_EQ(completed.LocalPosition(), Vector3(4, 0, 0));
    EXPECT_EQ(completedCalls, 1);
    world().Tick(4);
    EXPECT_EQ(killed.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(killedCalls, 0);
    EXPECT_EQ(completedCalls, 1);

    auto& many = NewTarget();
    tweens.MoveLocal(many, {1, 0, 0}, 1.0f);
    tweens.ScaleTo(many, {2, 2, 2}, 1.0f);
    // Takes the object instead of a single tween: it ends both the move and the scale and returns
    // how many it stopped.
    EXPECT_EQ(tweens.Kill(many.Owner()), 2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweensTest, AThrowingCallbackIsLoggedAndOtherTweensGoOn) {
    Engine::LogCapture log;
    auto& other = NewTarget();
    tweens.MoveLocal(NewTarget(), {1, 0, 0}, 0.25f).OnComplete([] { throw std::runtime_error("boom"); });
    tweens.MoveLocal(other, {4, 0, 0}, 0.25f);
    world().Tick();
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);
    EXPECT_EQ(other.LocalPosition(), Vector3(4, 0, 0));
}

// A component that starts a tween in Update: it takes its first step in the
// same frame, and a 0.5 s tween is done two frames later.
class Starter : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    int completions = 0;

protected:
    void Update() override {
        if (_started) return;
        _started = true;
        // The callback uses `this`, and the target is this component's own transform: when the
        // object is destroyed, the tween stops without running the callback.
        Engine::MoveLocal(GetTransform(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([this] { ++completions; });
    }

private:
    bool _started = false;
};

TEST_F(TweensTest, TweenStartedInUpdateTakesItsFirstStepInTheSameFrame) {
    auto& starter = world().CreateObject("Starter").AddComponent<Starter>();
    world().Tick();
    // The tick that ran Update also stepped the tween: 0.25 of 0.5 s is half of the way to 2.
    EXPECT_FLOAT_EQ(starter.GetTransform().LocalPosition().x, 1.0f);
    world().Tick();
    EXPECT_EQ(starter.completions, 1);
}

}  // namespace
