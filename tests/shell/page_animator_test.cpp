/*
 * Runs PageAnimator on a virtual clock and checks page positions after exact numbers of frames. A
 * frame is 1/60 s, so a 0.4 s slide lasts 24 frames and the tests tick 25 to be past its end. Open
 * and Close are the pair for going forward, ReturnOpen and ReturnClose the pair for going back.
 * Closing destroys the page, so tests that outlive it watch it through a Handle.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shell/page_animation_data.h"
#include "shell/page_animator.h"
#include "tests/support/test_world.h"

namespace {

// The width must match the test world's initial screen, since a start position of 1 is expected at
// x = 1080 and -1 at x = -1080.
constexpr float W = 1080, H = 2400;

// A canvas with the animator and a pages' container; pages are stretched rects.
class PageAnimatorTest : public ::testing::Test {
protected:
    // Must run before NewPage, which parents its pages to the container set here. The duration
    // goes to the animator separately from the one held in the parameters.
    void Build(PositionAnimationParameters parameters, float duration = 0.4f) {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::RectTransform::Of(canvas);
        animator = &canvas.AddComponent<PageAnimator>(parameters, duration);
        container = &world.CreateObject("Pages", &canvas);
        Engine::RectTransform::Of(*container).Stretch();
    }
    // The returned reference is valid only while the page lives; after a closing slide has ended,
    // ask a Handle instead.
    Engine::RectTransform& NewPage(const std::string& name) {
        auto& page = world.CreateObject(name, container);
        auto& rect = Engine::RectTransform::Of(page);
        rect.Stretch();
        return rect;
    }
    static Engine::Vector3 Position(Engine::RectTransform& rect) { return rect.GetTransform().LocalPosition(); }

    TestSupport::TestWorld env;
    // Refers into env, so env has to be declared first.
    Engine::World& world = env.world;
    PageAnimator* animator = nullptr;
    Engine::GameObject* container = nullptr;
};

TEST_F(PageAnimatorTest, SideSlidesEnterFromTheRightGoingForwardAndFromTheLeftGoingBack) {
    Build(PositionAnimationParameters::SideSlides(0.4f));
    auto& first = NewPage("First");
    animator->Open(first);
    // No frame has passed yet: Open itself puts the page at its start, so it is never drawn in its
    // final place first.
    EXPECT_EQ(Position(first), Engine::Vector3(W, 0, 0));
    world.Tick(25);
    EXPECT_EQ(Position(first), Engine::Vector3(0, 0, 0));

    auto& second = NewPage("Second");
    Engine::Handle<Engine::GameObject> firstObject(first.GetGameObject());
    animator->Close(first);
    animator->Open(second);
    world.Tick(12);  // half way: the old page is left of centre, the new one right of it
    EXPECT_LT(Position(first).x, 0);
    EXPECT_GT(Position(second).x, 0);
    world.Tick(13);
    EXPECT_FALSE(firstObject) << "a closed page is destroyed when its slide ends";
    EXPECT_EQ(Position(second), Engine::Vector3(0, 0, 0));

    auto& third = NewPage("Third");
    Engine::Handle<Engine::RectTransform> secondRect(second);
    animator->ReturnClose(second);
    animator->ReturnOpen(third);
    EXPECT_EQ(Position(third), Engine::Vector3(-W, 0, 0));
    world.Tick(12);
    // The reference is used on the next line, so the test must stop if the page is already gone.
    ASSERT_TRUE(secondRect);
    EXPECT_GT(Position(second).x, 0) << "going back, the leaving page exits to the right";
    world.Tick(13);
    EXPECT_FALSE(secondRect);
    EXPECT_EQ(Position(third), Engine::Vector3(0, 0, 0));
}

TEST_F(PageAnimatorTest, ZeroPositionsShowPagesInPlaceAndRemoveTheOldOneAfterTheDuration) {
    // Empty sets have zero start and end positions, so nothing moves, but Close still has to wait
    // the full 0.4 s before it removes the page.
    Build(PositionAnimationParameters({}, {}, {}, {}, 0.4f));
    auto& old = NewPage("Old");
    auto& fresh = NewPage("Fresh");
    Engine::Handle<Engine::GameObject> oldObject(old.GetGameObject());
    animator->Close(old);
    animator->Open(fresh);
    EXPECT_EQ(Position(fresh), Engine::Vector3(0, 0, 0));
    world.Tick(23);  // 0.383 s
    EXPECT_TRUE(oldObject);
    world.Tick(2);
    EXPECT_FALSE(oldObject);
}

TEST_F(PageAnimatorTest, PageClosedDuringItsOwnOpeningIsDestroyedWhenTheClosingSlideEnds) {
    Build(PositionAnimationParameters::SideSlides(0.4f));
    auto& page = NewPage("Page");
    Engine::Handle<Engine::GameObject> object(page.GetGameObject());
    animator->Open(page);
    world.Tick(6);
    float midway = Position(page).x;
    EXPECT_GT(midway, 0);
    animator->Close(page);
    world.Tick(1);
    // Both tweens run; the one started last writes last and wins.
    EXPECT_LT(Position(page).x, midway);
    // Now 24 frames after Open, but 18 frames (0.3 s) after Close.
    world.Tick(17);  // the opening tween has ended by now, the closing one has not
    ASSERT_TRUE(object);
    // This makes 25 frames since Close, just past its 0.4 s. The page's life ends with the closing
    // tween, not with the opening one.
    world.Tick(7);
    EXPECT_FALSE(object);
}

TEST_F(PageAnimatorTest, CanvasSizeIsReadAtEachCall) {
    Build(PositionAnimationParameters::SideSlides(0.4f));
    auto& first = NewPage("First");
    animator->Open(first);
    EXPECT_FLOAT_EQ(Position(first).x, W);
    // The size changes between two calls with no tick, so a width remembered from Build or from
    // the first Open would give 1080 below.
    world.GetScreen().SetSize(720, 1280);
    auto& second = NewPage("Second");
    animator->Open(second);
    EXPECT_FLOAT_EQ(Position(second).x, 720);
}

TEST_F(PageAnimatorTest, SlidesFollowScaledTimeAndTheServiceEasing) {
    Build(PositionAnimationParameters::SideSlides(0.4f));
    auto& page = NewPage("Page");
    animator->Open(page);
    world.Tick(1);
    EXPECT_EQ(world.System<Engine::Tweens>().ActiveCount(), 1u);
    world.GetClock().SetTimeScale(0);
    float frozen = Position(page).x;
    // A full second of frames at time scale 0 must not move the page; a tween on unscaled time
    // would have finished.
    world.Tick(60);
    EXPECT_FLOAT_EQ(Position(page).x, frozen);
    world.GetClock().SetTimeScale(1);
    // OutQuad: after half the time more than half the way is done.
    world.Tick(11);
    // 1 + 11 running frames are 0.2 s, half the slide. OutQuad has then covered 1 - 0.5 * 0.5 =
    // 0.75 of the way, leaving x near 270, well below the limit of 540.
    EXPECT_LT(Position(page).x, W / 2);
}

TEST_F(PageAnimatorTest, DurationHasAMinimumOfZero) {
    // The duration comes from the second argument, not from the 0.4 in the parameters, and -1 is
    // raised to 0.
    PageAnimator animatorWithNegative(PositionAnimationParameters::SideSlides(0.4f), -1);
    EXPECT_EQ(animatorWithNegative.AnimationDuration(), 0);
}

}  // namespace
