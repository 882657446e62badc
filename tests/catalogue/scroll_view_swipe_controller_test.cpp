/*
 * Tests paging through a screenshot gallery by buttons, swipes and the wheel. Each input ends in
 * the same state: a current page between the first and last, a target position for it, and a tween
 * that moves the content there. On its first frame the controller counts the content's children
 * and takes the content's position as page 1, so the gallery must be filled and placed before that
 * tick. Page and target change at once, while the content itself arrives only after further ticks.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "catalogue/catalogue_dump_fields.h"
#include "catalogue/scroll_view_swipe_controller.h"
#include "engine/runner/object_dump.h"
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/test_world.h"

namespace {

constexpr Engine::Vector3 STEP{-812.0f, 0.0f, 0.0f};
// Not zero, so a controller that assumed the origin instead of reading the content's position
// would fail.
constexpr Engine::Vector3 START{40.0f, 0.0f, 0.0f};

// A gallery: content with `pages` screenshots, next and previous buttons.
struct Gallery {
    // The order matters: the screen size, the content's position and the pages are in place before
    // the tick at the end, in which the controller first reads them.
    explicit Gallery(int pages, int screenWidth = 1080) {
        tw.world.GetScreen().SetSize(screenWidth, 2400);
        auto& canvas = tw.world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& view = tw.world.CreateObject("ScreenshotsView", &canvas);
        Engine::RectTransform::Of(view).SetSizeDelta({1080, 449});
        content = &tw.world.CreateObject("Content", &view);
        auto& contentRect = Engine::RectTransform::Of(*content);
        contentRect.SetAnchoredPosition(START.XY());  // anchors at the view's centre: local = anchored
        for (int i = 0; i < pages; ++i) tw.world.CreateObject("Screenshot" + std::to_string(i + 1), content);
        next = &MakeButton(canvas, "NextButton");
        previous = &MakeButton(canvas, "PreviousButton");
        ScrollViewSwipeSettings settings{STEP, 0.3f, Engine::Ease::Linear};
        swipe = &view.AddComponent<ScrollViewSwipeController>(settings, &contentRect, next, previous);
        tw.world.Tick();  // first frame: pages counted
    }
    Engine::Button& MakeButton(Engine::GameObject& parent, const std::string& name) {
        auto& object = tw.world.CreateObject(name, &parent);
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }
    // Simulates the end of a drag of dx pixels, negative to the left. The finger also moves 10
    // pixels up or down, which must not affect the page.
    void EndDrag(float dx) {
        Engine::PointerEventData event;
        event.pressPosition = {500, 1200};
        event.position = {500 + dx, 1210};
        swipe->OnEndDrag(event);
    }
    // Counts the tweens of the whole world, so the tests compare it with an earlier value or first
    // let old moves finish.
    size_t RunningTweens() { return tw.world.System<Engine::Tweens>().ActiveCount(); }
    // Page 1 is at x = 40, page 2 at 40 - 812 = -772 and page 3 at -1584.
    Engine::Vector3 PageTarget(int page) const { return START + STEP * static_cast<float>(page - 1); }

    TestSupport::TestWorld tw;
    // These point to objects owned by the world above and are valid only as long as it lives.
    Engine::GameObject* content = nullptr;
    Engine::Button* next = nullptr;
    Engine::Button* previous = nullptr;
    ScrollViewSwipeController* swipe = nullptr;
};

TEST(ScrollViewSwipeController, FirstFrameCountsPagesAndTakesTheContentPosition) {
    Gallery gallery(3);
    EXPECT_EQ(gallery.swipe->MaxPage(), 3);
    EXPECT_EQ(gallery.swipe->CurrentPage(), 1);
    EXPECT_EQ(gallery.swipe->TargetPosition(), START);
    EXPECT_EQ(gallery.RunningTweens(), 0u);
}

TEST(ScrollViewSwipeController, DragThresholdIsAFifteenthOfTheScreenWidthInWholePixels) {
    struct Case {
        int screenWidth;
        float threshold;
    };
    // Whole division by 15: 1000 gives 66 and 1079 gives 71, with the rest dropped. A screen of 14
    // pixels gives 0, so there any sideways movement is a long swipe.
    for (const Case& c : {Case{1080, 72}, Case{1000, 66}, Case{1079, 71}, Case{14, 0}, Case{720, 48}}) {
        Gallery gallery(2, c.screenWidth);
        EXPECT_EQ(gallery.swipe->DragThreshold(), c.threshold) << c.screenWidth;
    }
}

TEST(ScrollViewSwipeController, ButtonsPageWithinTheFirstAndLastScreenshot) {
    enum Action { NEXT, PREVIOUS };
    struct Step {
        Action action;
        int page;           // current page afterwards
        bool startsTween;
    };
    const Step steps[] = {
        {PREVIOUS, 1, false}, {NEXT, 2, true},  {NEXT, 3, true},     {NEXT, 3, false},
        {NEXT, 3, false},     {PREVIOUS, 2, true}, {PREVIOUS, 1, true}, {PREVIOUS, 1, false},
    };
    Gallery gallery(3);
    for (size_t i = 0; i < std::size(steps); ++i) {
        // No frame passes between the steps, so earlier tweens are still running and only the
        // increase tells whether this press started one.
        size_t before = gallery.RunningTweens();
        (steps[i].action == NEXT ? gallery.next : gallery.previous)->Press();
        EXPECT_EQ(gallery.swipe->CurrentPage(), steps[i].page) << "step " << i;
        // The target follows from the page number and not from where the content is, so pressing
        // again during a move adds up no error.
        EXPECT_EQ(gallery.swipe->TargetPosition(), gallery.PageTarget(steps[i].page)) << "step " << i;
        EXPECT_EQ(gallery.RunningTweens(), before + (steps[i].startsTween ? 1 : 0)) << "step " << i;
    }
}

TEST(ScrollViewSwipeController, SwipesLongerThanTheThresholdChangeThePage) {
    struct Case {
        int startPage;
        float dx;
        int page;
        bool startsTween;
    };
    // The threshold is 72 at the default width of 1080, and a swipe must be longer than that to
    // change the page. A short swipe still starts a tween to bring the dragged content back; a
    // long one past either end starts none.
    const Case cases[] = {
        {2, 72, 2, true},    // exactly the threshold: back to the current page
        {2, -72, 2, true},
        {2, 73, 1, true},    // finger moved right: previous picture
        {2, -73, 3, true},   // finger moved left: next picture
        {2, 0, 2, true},
        {3, -400, 3, false}, // long swipe left on the last page: nothing starts
        {1, 400, 1, false},  // long swipe right on the first page
        {1, 5, 1, true},
    };
    for (const auto& c : cases) {
        Gallery gallery(3);
        for (int p = 1; p < c.startPage; ++p) gallery.swipe->Next();
        // The calls to Next leave their tweens running. Thirty frames outlast the move time, so
        // the count after the swipe starts from zero.
        gallery.tw.world.Tick(30);  // let the moves end
        ASSERT_EQ(gallery.RunningTweens(), 0u);
        gallery.EndDrag(c.dx);
        EXPECT_EQ(gallery.swipe->CurrentPage(), c.page) << c.startPage << " " << c.dx;
        EXPECT_EQ(gallery.RunningTweens(), c.startsTween ? 1u : 0u) << c.startPage << " " << c.dx;
    }
}

TEST(ScrollViewSwipeController, AMoveBringsTheContentToThePageOverTheMoveTime) {
    Gallery gallery(3);
    gallery.content->GetTransform().SetLocalPosition({-100, 0, 0});  // where a drag left it
    gallery.EndDrag(30);  // short swipe: back to page 1
    // The move takes 0.3 s, which is 18 frames at 60 a second, so 9 frames are half of it. Halfway
    // from -100 to 40 is -30.
    gallery.tw.world.Tick(9);
    Engine::Vector3 halfway = gallery.content->GetTransform().LocalPosition();
    EXPECT_NEAR(halfway.x, (-100 + START.x) / 2, 1.0f);
    // Now 19 frames in, one more than the move needs, so the content must be exactly at its target
    // and not just near it.
    gallery.tw.world.Tick(10);
    EXPECT_EQ(gallery.content->GetTransform().LocalPosition(), START);

    gallery.next->Press();
    gallery.tw.world.Tick(19);
    EXPECT_EQ(gallery.content->GetTransform().LocalPosition(), gallery.PageTarget(2));
}

// With no pages the current page is still 1 and the last is 0, so both directions are at their end
// and long swipes do nothing. A short swipe does not look at the page count and returns the
// content to its start.
TEST(ScrollViewSwipeController, WithoutScreenshotsOnlyShortSwipesMove) {
    Gallery gallery(0);
    EXPECT_EQ(gallery.swipe->MaxPage(), 0);
    gallery.next->Press();
    gallery.previous->Press();
    gallery.EndDrag(-500);
    gallery.EndDrag(500);
    EXPECT_EQ(gallery.RunningTweens(), 0u);
    EXPECT_EQ(gallery.swipe->CurrentPage(), 1);
    gallery.EndDrag(10);
    EXPECT_EQ(gallery.RunningTweens(), 1u);
    gallery.tw.world.Tick(20);
    EXPECT_EQ(gallery.content->GetTransform().LocalPosition(), START);
}

TEST(ScrollViewSwipeController, DumpsShowThePageState) {
    RegisterCatalogueDumpFields();
    RegisterCatalogueDumpFields();  // once is enough; twice adds nothing
    Gallery gallery(4);
    gallery.next->Press();
    // Dumped without a tick after the press: the page in the dump is the new one although the
    // content has not moved yet.
    auto dump = nlohmann::json::parse(Engine::DumpWorld(gallery.tw.world));
    int found = 0;
    for (const auto& object : dump["objects"])
        for (const auto& component : object["components"])
            if (component["type"] == "ScrollViewSwipeController") {
                ++found;
                EXPECT_EQ(component["currentPage"], 2);
                EXPECT_EQ(component["maxPage"], 4);
                // The type and the two page fields, and nothing else.
                EXPECT_EQ(component.size(), 3u) << component.dump();
            }
    EXPECT_EQ(found, 1);
}

}  // namespace

namespace {

// The return value tells whether the gallery took the wheel event. Sideways movement is taken even
// when it does not yet turn a page; plain up and down is refused.
TEST(ScrollViewSwipeController, ASidewaysWheelPagesANotchAPageAndLeavesUpAndDownAlone) {
    Gallery gallery(3);
    auto wheel = [&](Engine::Vector2 notches) { return gallery.swipe->OnScroll({}, notches); };
    EXPECT_FALSE(wheel({0, -1})) << "up and down go on to what holds the gallery";
    EXPECT_TRUE(wheel({0.5f, 0}));  // half a notch from a touchpad: not yet a page
    EXPECT_EQ(gallery.swipe->CurrentPage(), 1);
    // Parts of a notch add up: 0.5 and 0.5 make one notch and turn one page.
    EXPECT_TRUE(wheel({0.5f, 0}));
    EXPECT_EQ(gallery.swipe->CurrentPage(), 2);
    EXPECT_EQ(gallery.swipe->TargetPosition(), gallery.PageTarget(2));

    gallery.tw.world.GetInput().QueueKey(Engine::KeyCode::Shift, true);
    // A queued key counts as held only once a frame has run, so without this tick the next notch
    // would be treated as plain up and down.
    gallery.tw.world.Tick();
    EXPECT_TRUE(wheel({0, -1}));  // Shift: towards the user is to the right
    EXPECT_EQ(gallery.swipe->CurrentPage(), 3);
    // With Shift held the opposite direction goes back a page, from 3 to 2.
    EXPECT_TRUE(wheel({0, 1}));
    EXPECT_EQ(gallery.swipe->CurrentPage(), 2);
}

TEST(ScrollViewSwipeController, TakesTheWheelFromItsScrollView) {
    TestSupport::TestWorld tw;
    auto& view = tw.world.CreateObject("View");
    auto& scroll = view.AddComponent<Engine::ScrollView>();
    EXPECT_TRUE(scroll.WheelScrolls());
    // Added without settings, content or buttons: turning off the scroll view's wheel needs none
    // of them.
    view.AddComponent<ScrollViewSwipeController>();
    // The switch happens on the controller's first frame, not when it is added.
    tw.world.Tick();
    EXPECT_FALSE(scroll.WheelScrolls());
}

}  // namespace
