/*
 * Drags a vertical list through simulated pointer frames and checks where its content ends up. The
 * fixture builds the view and its rows, and Drag turns a start and an end point into a press, a
 * run of moves and a release. The tests then read the content's top edge, which rests at screen y
 * 1500 and rises as the list scrolls down. They cover the stops at both ends, the glide after
 * release, a view with vertical scrolling off, and content too short to scroll.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

using Engine::Vector2;

namespace {

// A 1080x1000 view at screen y 500, content of 10 rows of 200 (2000 high).
struct ScrollViewTest : UiTest::UiFixture {
    Engine::Image& view = NewImage("View", nullptr, {0, 500, 1080, 1000});
    Engine::ScrollView& scroll = view.GetGameObject().AddComponent<Engine::ScrollView>();
    Engine::RectTransform& content = world.CreateObject("Content", &view.GetGameObject()).AddComponent<Engine::RectTransform>();

    // The row count sets the content height at 200 per row, so a derived fixture can ask for a
    // list shorter than the view.
    explicit ScrollViewTest(int rows = 10) {
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0, 1});
        // Across, the stretched anchors give the content the view's width. Its height comes from
        // the layout group, which fits it to the rows.
        content.SetSizeDelta({0, 0});
        auto& list = content.GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
        list.SetFitSizeToChildren(true);
        list.SetStretchChildrenAcross(true);
        for (int i = 0; i < rows; ++i)
            NewImage("Row" + std::to_string(i), &content.GetGameObject(), {0, 0, 100, 200});
        scroll.SetContent(&content);
        world.Tick();
    }
    float ContentTop() const { return content.ScreenRect().YMax(); }
    // Spends one frame on the press, one on each step and one on the release. The last step
    // already reaches the end point, so the release adds no distance. From y 700 to 1000 in 10
    // steps the pointer moves 30 pixels a frame.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
};

TEST_F(ScrollViewTest, DragMovesTheContentAndStopsAtTheEnds) {
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
    EXPECT_FLOAT_EQ(content.GetRect().height, 2000);
    scroll.SetInertia(false);

    // Drag up by 300: the content follows (after the threshold is passed, from the begin point).
    Drag({500, 700}, {500, 1000}, 10);
    float moved = ContentTop() - 1500;
    // The range leaves room for the part of the 300 pixels used up before the drag begins.
    EXPECT_GT(moved, 250);
    EXPECT_LE(moved, 300);
    world.Tick(10);
    EXPECT_FLOAT_EQ(ContentTop() - 1500, moved) << "no inertia: it stays";

    // Far past the end: the bottom of the content meets the bottom of the view.
    Drag({500, 600}, {500, 1400}, 4);
    // The content can travel 2000 - 1000 = 1000 pixels. Two drags of 800 go well past that, even
    // with the threshold taken off each.
    Drag({500, 600}, {500, 1400}, 4);
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 500);
    // The normalized position runs from 0 at the top of the list to 1 at its bottom.
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 1);
    // And back past the start: the top meets the top.
    Drag({500, 1400}, {500, 500}, 4);
    Drag({500, 1400}, {500, 500}, 4);
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
    EXPECT_FLOAT_EQ(scroll.NormalizedPosition().y, 0);
}

TEST_F(ScrollViewTest, InertiaKeepsMovingAfterReleaseAndSlowsDown) {
    scroll.SetInertia(true);
    Drag({500, 600}, {500, 900}, 5);  // 60 px a frame
    float atRelease = ContentTop();
    // Without speed at release the comparisons below would say nothing, so the test stops here.
    ASSERT_GT(scroll.Velocity().y, 0);
    world.Tick();
    // Movement of a single frame right after release, compared below with a single frame five
    // ticks later.
    float first = ContentTop() - atRelease;
    world.Tick(5);
    float secondStart = ContentTop();
    world.Tick();
    float later = ContentTop() - secondStart;
    EXPECT_GT(first, 0);
    EXPECT_GT(later, 0);
    EXPECT_LT(later, first);
    // Long enough for the speed to reach exactly zero, not just a small remainder.
    world.Tick(600);
    EXPECT_EQ(scroll.Velocity(), Vector2(0, 0));
    EXPECT_LE(ContentTop(), 1500 + 1000 + 1e-3);  // never past the end
}

TEST_F(ScrollViewTest, HorizontalViewIgnoresVerticalMovement) {
    scroll.SetVertical(false);
    scroll.SetHorizontal(true);
    scroll.SetInertia(false);
    // The same kind of drag would move a vertical list by up to 400 pixels.
    Drag({500, 600}, {500, 1000}, 4);
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
}

// Two rows make content 400 high in a view of 1000, so there is nothing to scroll.
struct ShortScrollViewTest : ScrollViewTest {
    ShortScrollViewTest() : ScrollViewTest(2) {}
};

TEST_F(ShortScrollViewTest, ContentShorterThanTheViewStaysAtTheTop) {
    Drag({500, 600}, {500, 1000}, 4);
    world.Tick(30);
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
    // With no distance to scroll, the normalized position is still a plain 0 on both axes.
    EXPECT_EQ(scroll.NormalizedPosition(), Vector2(0, 0));
}

}  // namespace
