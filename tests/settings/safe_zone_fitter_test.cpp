/*
 * Verifies that SafeZoneFitter turns the screen's safe area into the anchors of its RectTransform
 * and keeps the offsets. The safe area is set before the first frame, because that frame does the
 * fitting. The tests then compare the anchors, the offsets or the resulting screen rect.
 */
#include "settings/safe_zone_fitter.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

using Engine::Rect;
using Engine::Vector2;

namespace {

TEST(SafeZoneFitterTest, AnchorsBecomeTheSafeAreaFractionsOnTheFirstFrame) {
    // The anchors are the edges of the safe area divided by the screen size. In the last case x
    // runs from 40 to 40 + 1000 = 1040 of 1080, and y from 100 to 2300 of 2400.
    struct Case {
        int width, height;
        Rect safeArea;
        Vector2 anchorMin, anchorMax;
    } cases[] = {
        {1080, 2400, {0, 0, 1080, 2400}, {0, 0}, {1, 1}},
        {1080, 2400, {0, 0, 1080, 2320}, {0, 0}, {1, 0.96666664f}},  // 80-pixel notch at the top
        {1080, 2400, {40, 100, 1000, 2200}, {40 / 1080.0f, 100 / 2400.0f}, {1040 / 1080.0f, 2300 / 2400.0f}},
    };
    for (const Case& c : cases) {
        TestSupport::TestWorld test;
        Engine::World& world = test.world;
        world.GetScreen().SetSize(c.width, c.height);
        world.GetScreen().safeArea = c.safeArea;
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& object = world.CreateObject("SafeZone", &canvas);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta({0, 0});  // zero offsets around the centre point
        object.AddComponent<SafeZoneFitter>();
        EXPECT_EQ(rect.AnchorMin(), Vector2(0.5f, 0.5f)) << "nothing before the first frame";

        world.Tick();
        EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
        EXPECT_EQ(rect.AnchorMax(), c.anchorMax);
        // Zero offsets: the rect is the safe area on screen.
        Rect got = rect.ScreenRect();
        // The fraction is multiplied by the screen size again, so a small rounding error is
        // allowed for.
        EXPECT_NEAR(got.x, c.safeArea.x, 1e-2);
        EXPECT_NEAR(got.y, c.safeArea.y, 1e-2);
        EXPECT_NEAR(got.width, c.safeArea.width, 1e-2);
        EXPECT_NEAR(got.height, c.safeArea.height, 1e-2);

        // Done once: a later change of the safe area is not followed.
        world.GetScreen().safeArea = {0, 0, 500, 500};
        world.Tick();
        // Had the fitter followed the change, the anchor would now be (500/1080, 500/2400).
        EXPECT_EQ(rect.AnchorMax(), c.anchorMax);
    }
}

TEST(SafeZoneFitterTest, OffsetsAreKept) {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    world.GetScreen().safeArea = {0, 0, 1080, 2320};
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& object = world.CreateObject("SafeZone", &canvas);
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.Stretch();
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-10, -20});
    object.AddComponent<SafeZoneFitter>();
    world.Tick();
    EXPECT_EQ(rect.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-10, -20));
    // The top anchor lies at 2320 pixels and the offset takes off 20. The screen height cancels
    // out, so none is set here.
    EXPECT_NEAR(rect.ScreenRect().YMax(), 2300, 1e-2);
}

}  // namespace
