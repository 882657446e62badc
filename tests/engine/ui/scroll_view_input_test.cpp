// The wheel and the paging keys move scroll views the way desktop users
// expect; dragging is covered by scroll_view_test.
#include <gtest/gtest.h>

#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

using Engine::KeyCode;
using Engine::ScrollView;
using Engine::Vector2;

namespace {

// A 1080x1000 list at screen y 500 with 20 rows of 200 (4000 high); inside
// its first row a sideways gallery of 3 pages of 1080.
struct ScrollViewInputTest : UiTest::UiFixture {
    // The view spans screen y 500 to 1500, so a list resting at its start has its top edge at
    // 1500, the number the tests count from.
    Engine::Image& view = NewImage("View", nullptr, {0, 500, 1080, 1000});
    ScrollView& scroll = view.GetGameObject().AddComponent<ScrollView>();
    Engine::RectTransform& content = NewRect("Content", &view.GetGameObject(), {0, 0, 0, 0});
    Engine::RectTransform* gallery = nullptr;
    ScrollView* galleryScroll = nullptr;

    // Builds the outer list first and the gallery inside its first row second, since the gallery
    // needs that row to exist as its parent.
    ScrollViewInputTest() {
        // Both anchors lie on the view's top edge and the pivot is the content's top left corner,
        // so the list hangs down from y 1500 and scrolling down by n pixels raises ContentTop by
        // n.
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetPivot({0, 1});
        content.SetAnchoredPosition({0, 0});
        auto& list = content.GetGameObject().AddComponent<Engine::VerticalLayoutGroup>();
        list.SetFitSizeToChildren(true);
        list.SetStretchChildrenAcross(true);
        for (int i = 0; i < 20; ++i) NewImage("Row" + std::to_string(i), &content.GetGameObject(), {0, 0, 100, 200});
        scroll.SetContent(&content);
        // Without inertia the position after a tick depends on the input alone, which lets the
        // tests compare exact pixels.
        scroll.SetInertia(false);

        Engine::GameObject& firstRow = *content.GetGameObject().Children()[0];
        Engine::Image& galleryView = NewImage("Gallery", &firstRow, {0, 0, 1080, 200});
        galleryScroll = &galleryView.GetGameObject().AddComponent<ScrollView>();
        galleryScroll->SetHorizontal(true);
        galleryScroll->SetVertical(false);
        galleryScroll->SetInertia(false);
        gallery = &NewRect("Pages", &galleryView.GetGameObject(), {0, 0, 3 * 1080, 200});
        galleryScroll->SetContent(gallery);
        // Runs the layout once, so the rows are stacked and the content has its full height before
        // a test sends input.
        world.Tick();
    }
    float ContentTop() const { return content.ScreenRect().YMax(); }
    float GalleryLeft() const { return gallery->ScreenRect().x; }
    // Queues the position together with the notches, so the single tick handles the scroll with
    // the pointer already at that point.
    void Wheel(Vector2 at, Vector2 notches) {
        world.GetInput().QueuePointerPosition(at);
        world.GetInput().QueueScroll(notches);
        world.Tick();
    }
    // Press and release get a frame each, so a second call with the same key counts as a new
    // press.
    void Key(KeyCode key) {
        world.GetInput().QueueKey(key, true);
        world.Tick();
        world.GetInput().QueueKey(key, false);
        world.Tick();
    }
};

TEST_F(ScrollViewInputTest, TheWheelScrollsTheViewUnderThePointerAndStopsAtTheEnds) {
    const Vector2 overList{540, 800};
    Wheel(overList, {0, -2});  // towards the user: further down the list
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 2 * ScrollView::NOTCH_PIXELS);
    Wheel(overList, {0, 0.5f});  // a touchpad's fraction of a notch
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + 1.5f * ScrollView::NOTCH_PIXELS);
    // Far more notches than the 1.5 needed to get back, so the result shows the clamp and not the
    // distance.
    Wheel(overList, {0, 100});
    EXPECT_FLOAT_EQ(ContentTop(), 1500) << "kept at the top";
    // At the bottom the 4000 high content ends at y 500, which puts its top at 4500, 3000 above
    // the start.
    Wheel(overList, {0, -100});
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 500) << "kept at the bottom";
    // The list is at its end here, so upward notches would have room to move it if they arrived.
    // The point y 300 lies below the view's bottom edge at 500.
    Wheel({540, 300}, {0, 3});  // outside the view
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 500);
}

TEST_F(ScrollViewInputTest, SidewaysScrollingMovesTheGalleryAndUpAndDownPassOnToTheList) {
    // The first row covers y 1300 to 1500 before any scrolling, so this point is over the gallery
    // and over the list behind it.
    const Vector2 overGallery{540, 1350};
    Wheel(overGallery, {0, -1});
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + ScrollView::NOTCH_PIXELS) << "the gallery does not scroll up and down";
    EXPECT_FLOAT_EQ(GalleryLeft(), 0);

    const Vector2 stillOverGallery{540, 1480};  // the gallery moved up into this
    // A positive x notch moves the pages to the left, so the gallery's left edge becomes negative.
    Wheel(stillOverGallery, {1, 0});
    EXPECT_FLOAT_EQ(GalleryLeft(), -ScrollView::NOTCH_PIXELS);
    // Queued directly and not through Key, which would release Shift again before the wheel turns.
    world.GetInput().QueueKey(KeyCode::Shift, true);
    Wheel(stillOverGallery, {0, -2});  // Shift turns the wheel sideways
    // Two notches down with Shift add to the one already made sideways, 1 + 2 = 3, while the list
    // keeps its single notch.
    EXPECT_FLOAT_EQ(GalleryLeft(), -3 * ScrollView::NOTCH_PIXELS);
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + ScrollView::NOTCH_PIXELS);
}

TEST_F(ScrollViewInputTest, PagingKeysMoveTheListUnlessSomethingCoversIt) {
    // A page is a fraction of the visible height, 1000, and not of the 4000 high content.
    const float page = 1000 * ScrollView::PAGE_FRACTION;
    Key(KeyCode::PageDown);
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + page);
    // One page down and one up cancel out, so the list is back at the single page from before.
    Key(KeyCode::PageDown);
    Key(KeyCode::PageUp);
    EXPECT_FLOAT_EQ(ContentTop(), 1500 + page);
    Key(KeyCode::End);
    EXPECT_FLOAT_EQ(content.ScreenRect().y, 500);
    Key(KeyCode::Home);
    EXPECT_FLOAT_EQ(ContentTop(), 1500);

    // A field being typed in keeps the keys for its text.
    Engine::GameObject& search = NewImage("Search", nullptr, {0, 2200, 1080, 100}).GetGameObject();
    Engine::InputField& field = search.AddComponent<Engine::InputField>();
    field.ActivateInputField();
    // The list is at the top, so End would visibly move it if the key reached it.
    Key(KeyCode::End);
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
    // Ends the typing, so that the next check depends on the pop-up alone.
    field.DeactivateInputField();

    // A pop-up over the list takes the keys away from it.
    Engine::GameObject& popup = NewCanvas("Popup", 10);
    // Covers the whole screen on a canvas of order 10, above the root canvas of order 0 that holds
    // the list.
    NewImage("Shade", &popup, {0, 0, 1080, 2400});
    world.Tick();
    Key(KeyCode::PageDown);
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
}

TEST_F(ScrollViewInputTest, TheWheelOverABlockingOverlayScrollsNothing) {
    Engine::GameObject& overlay = NewCanvas("Overlay", 10);
    NewImage("Blocker", &overlay, {0, 0, 1080, 2400});
    world.Tick();
    // The same turn over the bare list moves it by two notches, so an unchanged top means the
    // overlay kept it.
    Wheel({540, 800}, {0, -2});
    EXPECT_FLOAT_EQ(ContentTop(), 1500);
}

}  // namespace
