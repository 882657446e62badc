/*
 * Checks a window that scales its body up when it starts, scales it down when the hide button is
 * pressed, and is then destroyed. Open builds the window from a prefab and keeps handles, which
 * turn empty once their objects are gone. A Tick advances 1/60 s, so the animation time of 0.25 s
 * takes 15 frames, and the tests count frames around that limit.
 */
#include "settings/show_hide_window.h"

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

using Engine::Vector3;

namespace {

// A window on a canvas: root (ShowHideWindow), body (scaled), hide button.
struct ShowHideWindowTest : ::testing::Test {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    Engine::Handle<Engine::GameObject> window;
    Engine::Handle<Engine::GameObject> body;
    Engine::Handle<Engine::Button> hideButton;

    void Open(float animationTime) {
        // Linear easing makes the scale proportional to the elapsed time, so expected values
        // follow from a division.
        world.System<Engine::Tweens>().Settings().defaultEase = Engine::Ease::Linear;
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        // The lambda captures locals of Open by reference, so the prefab must not be used after
        // Open returns.
        Engine::Prefab prefab{"ConfirmWindow", [&](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>().Stretch();
            auto& bodyObject = world.CreateObject("Body", &root);
            bodyObject.AddComponent<Engine::RectTransform>();
            auto& buttonObject = world.CreateObject("HideButton", &bodyObject);
            buttonObject.AddComponent<Engine::Image>();
            auto& button = buttonObject.AddComponent<Engine::Button>();
            root.AddComponent<ShowHideWindow>(&bodyObject, &button, animationTime);
        }};
        Engine::GameObject& root = world.Instantiate(prefab, &canvas);
        window = root;
        body = root.Find("Body");
        hideButton = root.Find("Body/HideButton")->GetComponent<Engine::Button>();
    }
    Vector3 Scale() const { return body->GetTransform().LocalScale(); }
};

TEST_F(ShowHideWindowTest, GrowsInOnItsFirstFrameAndShrinksOutBeforeItIsDestroyed) {
    Open(0.25f);
    EXPECT_EQ(Scale(), Vector3(1, 1, 1)) << "untouched before the first frame";
    world.Tick();  // Start: scale 0, then the first step of 1/60 s
    // One frame of fifteen: 0.01667 / 0.25 is about 0.067.
    EXPECT_NEAR(Scale().x, (1 / 60.0f) / 0.25f, 1e-4);
    world.Tick(14);  // 15 frames = 0.25 s
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));

    hideButton->Press();
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    world.Tick();
    EXPECT_NEAR(Scale().x, 1 - (1 / 60.0f) / 0.25f, 1e-4);
    // Together with the Tick above this makes 14 frames, one short of the full 0.25 s.
    world.Tick(13);
    EXPECT_TRUE(window) << "still shrinking";
    world.Tick();
    EXPECT_FALSE(window) << "destroyed when the shrink completed";
}

TEST_F(ShowHideWindowTest, ZeroAnimationTimeShowsAtOnceAndDestroysRightAfterThePress) {
    Open(0);
    world.Tick();
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    hideButton->Press();
    world.Tick();
    EXPECT_FALSE(window);
    // The button sits below the body, so it goes with the window.
    EXPECT_FALSE(hideButton);
}

TEST_F(ShowHideWindowTest, ClosingWhileGrowingJumpsToFullSizeAndShrinksWithoutStoppingTheGrowth) {
    Open(0.25f);
    world.Tick(5);
    // Five of fifteen frames give a scale of about 0.33, so the jump to 1 on the press can be
    // seen.
    ASSERT_LT(Scale().x, 1.0f);
    hideButton->Press();
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(world.System<Engine::Tweens>().ActiveCount(), 2u) << "the growing tween goes on";
    // Fifteen frames cover the whole shrink; the growing tween had ten left.
    world.Tick(15);
    EXPECT_FALSE(window);
}

TEST_F(ShowHideWindowTest, DestructionRemovesEveryListenerOfTheHideButton) {
    Open(0);
    world.Tick();
    int other = 0;
    auto otherConnection = hideButton->OnClick().Connect([&] { ++other; });
    // The window's own listener and the one added above.
    EXPECT_EQ(hideButton->OnClick().Count(), 2u);
    // The button outlives the window here, as one outside it would.
    Engine::Button* button = hideButton.Get();
    button->GetGameObject().SetParent(nullptr);
    world.Destroy(*window);
    world.Tick();
    ASSERT_TRUE(hideButton);
    // The count is zero, not one: the listener connected by this test is removed as well. Code
    // that shares the button loses its connections when the window goes.
    EXPECT_EQ(button->OnClick().Count(), 0u);
}

TEST_F(ShowHideWindowTest, EachPressWhileShrinkingStartsAnotherShrink) {
    Open(0.25f);
    // Growing takes 15 frames, so no growing tween is left and the count of two below means two
    // shrinks.
    world.Tick(16);
    hideButton->Press();
    world.Tick(3);
    hideButton->Press();
    EXPECT_EQ(Scale(), Vector3(1, 1, 1));
    EXPECT_EQ(world.System<Engine::Tweens>().ActiveCount(), 2u);
    // The first shrink had 12 frames left at the second press, so it ends within these 15.
    world.Tick(15);
    EXPECT_FALSE(window);
}

}  // namespace
