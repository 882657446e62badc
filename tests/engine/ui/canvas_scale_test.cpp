// A canvas with a reference width is that many units wide on every screen,
// its height following the screen's aspect; positions on screen stay pixels.
#include <gtest/gtest.h>

#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

struct CanvasScaleTest : UiTest::UiFixture {};

TEST_F(CanvasScaleTest, UnitsFollowTheReferenceWidthAndPixelsStayPixels) {
    canvasObject->GetComponent<Engine::Canvas>()->SetReferenceWidth(1080);
    // A rect at the canvas's top right corner, 108 x 240 units.
    auto& corner = NewRect("Corner", nullptr, {0, 0, 108, 240});
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({0, 0});
    int clicks = 0;
    NewButton("Button", nullptr, {0, 0, 540, 100}, &clicks);
    struct Case {
        int width, height;
        float unitsHigh;
    };
    for (const Case& c : {Case{1080, 2400, 2400}, Case{720, 1280, 1920}, Case{1440, 3200, 2400}}) {
        SCOPED_TRACE(c.width);
        world.GetScreen().SetSize(c.width, c.height);
        Engine::UiTree::Rebuild(world);
        auto& canvas = Engine::RectTransform::Of(*canvasObject);
        EXPECT_FLOAT_EQ(canvas.GetRect().width, 1080);
        EXPECT_NEAR(canvas.GetRect().height, c.unitsHigh, 0.01f);
        const float scale = c.width / 1080.0f;
        Engine::Rect onScreen = corner.ScreenRect();
        EXPECT_NEAR(onScreen.XMax(), c.width, 0.01f);
        EXPECT_NEAR(onScreen.YMax(), c.height, 0.01f);
        EXPECT_NEAR(onScreen.width, 108 * scale, 0.01f);
        EXPECT_NEAR(onScreen.height, 240 * scale, 0.01f);
    }
    // The pointer is in pixels: the button covers the left half of the bottom 100 units.
    const float scale = 1440 / 1080.0f;
    Tap({540 * scale - 5, 100 * scale - 5});
    EXPECT_EQ(clicks, 1);
    Tap({540 * scale + 5, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasScaleTest, WithoutAReferenceWidthOneUnitIsOnePixel) {
    world.GetScreen().SetSize(720, 1280);
    Engine::UiTree::Rebuild(world);
    auto& canvas = Engine::RectTransform::Of(*canvasObject);
    EXPECT_FLOAT_EQ(canvas.GetRect().width, 720);
    EXPECT_FLOAT_EQ(canvas.GetRect().height, 1280);
}

}  // namespace
