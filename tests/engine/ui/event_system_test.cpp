/*
 * Feeds pointer and key input into small UI scenes, runs frames and checks who gets the result:
 * click counters on buttons, a recorder of drag events, or the back action of an overlay.
 * Positions are screen pixels with y growing upward, and where objects overlap, canvas sorting
 * order comes before scene order. Queued input takes effect when the world ticks, so the tests
 * either use the fixture's Tap, Press, MoveTo and Release or queue events by hand and tick.
 * Queries on UiTree check hits, visibility and draw order without a pointer.
 */
#include "engine/ui/event_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_overlay.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

using Engine::Vector2;

namespace {

// Records the drag events it gets.
class DragRecorder : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    struct Entry {
        std::string kind;
        Vector2 position, pressPosition;
    };
    std::vector<Entry> entries;
    void OnBeginDrag(const Engine::PointerEventData& e) override { entries.push_back({"begin", e.position, e.pressPosition}); }
    void OnDrag(const Engine::PointerEventData& e) override { entries.push_back({"drag", e.position, e.pressPosition}); }
    void OnEndDrag(const Engine::PointerEventData& e) override { entries.push_back({"end", e.position, e.pressPosition}); }
};

using EventSystemTest = UiTest::UiFixture;

TEST_F(EventSystemTest, TopmostTargetTakesTheTap) {
    // Later siblings draw on top; a higher sorting order beats scene order.
    int below = 0, above = 0, onTopCanvas = 0;
    NewButton("Below", nullptr, {100, 100, 300, 300}, &below);
    NewButton("Above", nullptr, {200, 200, 300, 300}, &above);
    Engine::GameObject& top = NewCanvas("TopCanvas", 5);
    Engine::GameObject& low = NewCanvas("LowCanvas", -1);  // later in the scene but lower
    int onLowCanvas = 0;
    // Low covers the whole screen, so it lies under the other three buttons at their tap points
    // too and would take those taps if scene order alone decided.
    NewButton("Low", &low, {0, 0, 1080, 2400}, &onLowCanvas);
    NewButton("OnTop", &top, {450, 450, 100, 100}, &onTopCanvas);
    world.Tick();

    // For example (150, 150) is inside Below, which spans 100 to 400, but outside Above, which
    // starts at 200; (480, 480) is inside both Above, which ends at 500, and OnTop, which starts
    // at 450.
    struct Case {
        Vector2 point;
        int *counter;
    } cases[] = {
        {{150, 150}, &below},
        {{250, 250}, &above},  // overlap of Below and Above
        {{480, 480}, &onTopCanvas},
        {{1000, 2000}, &onLowCanvas},
    };
    for (const Case& c : cases) {
        int before = *c.counter;
        int total = below + above + onTopCanvas + onLowCanvas;
        Tap(c.point);
        EXPECT_EQ(*c.counter, before + 1) << c.point.x << "," << c.point.y;
        EXPECT_EQ(below + above + onTopCanvas + onLowCanvas, total + 1) << "exactly one receiver";
    }
    EXPECT_EQ(Engine::UiTree::HitTest(world, {250, 250})->Name(), "Above");
    EXPECT_EQ(Engine::UiTree::HitTest(world, {2000, 250}), nullptr);  // off screen
}

TEST_F(EventSystemTest, EqualSortingOrderFallsBackToSceneOrder) {
    Engine::GameObject& second = NewCanvas("Second", 0);
    int first = 0, later = 0;
    // Both buttons cover the tapped point and their canvases have the same sorting order, so the
    // canvas made later wins.
    NewButton("First", nullptr, {0, 0, 500, 500}, &first);
    NewButton("Later", &second, {0, 0, 500, 500}, &later);
    Tap({100, 100});
    EXPECT_EQ(first, 0);
    EXPECT_EQ(later, 1);
}

TEST_F(EventSystemTest, BlockingCanvasGroupCatchesTapsAndNonBlockingOneLetsThemThrough) {
    int clicks = 0;
    NewButton("Button", nullptr, {100, 100, 200, 200}, &clicks);
    Engine::GameObject& blocker = NewCanvas("Blocker", 100);
    auto& group = blocker.AddComponent<Engine::CanvasGroup>();
    auto& panel = NewImage("Panel", &blocker, {0, 0, 1080, 2400});
    panel.SetColor(Engine::Color::Clear());  // invisible, still catches

    group.SetBlocksRaycasts(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Engine::UiTree::HitTest(world, {150, 150}), &panel.GetGameObject());

    // The panel still covers the button here; only the group's flag lets the tap through.
    group.SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // A graphic that is no raycast target lets taps through as well.
    group.SetBlocksRaycasts(true);
    panel.SetRaycastTarget(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButtonWithoutDrag) {
    int a = 0, b = 0;
    NewButton("A", nullptr, {0, 0, 400, 400}, &a);
    NewButton("B", nullptr, {400, 0, 400, 400}, &b);

    // Within the threshold: still a click.
    Press({100, 100});
    MoveTo({105, 106});
    Release({105, 106});
    EXPECT_EQ(a, 1);

    // Past the threshold and back: a drag, never a click.
    Press({100, 100});
    // The move goes one pixel past the threshold in a single step. Coming back to the press point
    // does not undo the drag, so the release there is no click.
    MoveTo({100 + Engine::EventSystem::DRAG_THRESHOLD + 1, 100});
    MoveTo({100, 100});
    Release({100, 100});
    EXPECT_EQ(a, 1);

    // Released over the neighbour, within the threshold: neither clicks.
    Press({395, 100});
    Release({404, 100});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Press and release within one frame: the press in that frame, the
    // release and so the click in the next.
    world.GetInput().QueuePointerPosition({600, 100});
    world.GetInput().QueuePointer(true);
    world.GetInput().QueuePointer(false);
    world.Tick();
    // The release is still waiting in the queue, so the button reads as held although both events
    // were queued before the frame.
    EXPECT_TRUE(world.GetInput().GetMouseButton(0));
    EXPECT_EQ(b, 0);
    world.Tick();
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, DragEventsCarryPressAndCurrentPositions) {
    auto& area = NewImage("Area", nullptr, {0, 0, 1080, 1000});
    auto& recorder = area.GetGameObject().AddComponent<DragRecorder>();
    // A button inside the drag area loses its click to the drag.
    int clicks = 0;
    NewButton("Row", &area.GetGameObject(), {100, 100, 800, 200}, &clicks);

    Press({500, 200});
    MoveTo({505, 200});  // under the threshold: nothing yet
    EXPECT_TRUE(recorder.entries.empty());
    MoveTo({400, 210});
    MoveTo({300, 220});
    Release({250, 230});

    // The release frame's movement is a drag too, then the end.
    ASSERT_EQ(recorder.entries.size(), 5u);
    // The move to (400, 210) passes the threshold and gives both begin and the first drag at that
    // point. The next move gives one drag, and the release gives a drag and the end at (250, 230),
    // which makes five.
    const char* kinds[] = {"begin", "drag", "drag", "drag", "end"};
    Vector2 positions[] = {{400, 210}, {400, 210}, {300, 220}, {250, 230}, {250, 230}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(recorder.entries[i].kind, kinds[i]);
        EXPECT_EQ(recorder.entries[i].position, positions[i]) << i;
        // Every event carries the point where the press happened, not the point where the
        // threshold was passed.
        EXPECT_EQ(recorder.entries[i].pressPosition, Vector2(500, 200)) << i;
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DisabledButtonsAndNonInteractableGroupsDoNotClick) {
    int clicks = 0;
    auto& button = NewButton("Button", nullptr, {0, 0, 400, 400}, &clicks);
    auto& image = *button.GetGameObject().GetComponent<Engine::Image>();
    image.SetColor({1, 0, 0, 1});

    button.SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), Engine::Button::DISABLED_TINT);
    EXPECT_EQ(image.GetColor(), Engine::Color(1, 0, 0, 1));  // the feature's colour is kept

    button.SetInteractable(true);
    // No frame runs between the setter and this check, so the button's own setter has to update
    // the tint at once. The group's effect is checked only after a Tap has run frames.
    EXPECT_EQ(image.Tint(), Engine::Button::NORMAL_TINT);
    auto& group = canvasObject->AddComponent<Engine::CanvasGroup>();
    group.SetInteractable(false);
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.Tint(), Engine::Button::DISABLED_TINT);

    group.SetInteractable(true);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ListenersAreRemovedOneByOneOrAllAtOnce) {
    auto& button = NewButton("Button", nullptr, {0, 0, 400, 400}, nullptr);
    std::vector<int> calls;
    auto first = button.OnClick().Connect([&] { calls.push_back(1); });
    auto second = button.OnClick().Connect([&] { calls.push_back(2); });
    auto third = button.OnClick().Connect([&] { calls.push_back(3); });
    Tap({100, 100});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    // Taking out the first listener leaves the other two in their order, so the second tap adds 2
    // and 3 to the three calls already recorded.
    first.Disconnect();
    Tap({100, 100});
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 2, 3}));

    button.RemoveAllListeners();
    Tap({100, 100});
    EXPECT_EQ(calls.size(), 5u);
}

// Counts its updates.
struct UpdateCounter : Engine::Component {
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;
    int* updates;
    explicit UpdateCounter(int* u) : updates(u) {}
    void Update() override { ++*updates; }
};

TEST_F(EventSystemTest, ErrorInAClickHandlerIsLoggedAndTheFrameGoesOn) {
    Engine::LogCapture log;
    auto& button = NewButton("Button", nullptr, {0, 0, 400, 400}, nullptr);
    int after = 0, updates = 0;
    button.OnClick().Connect(button, [] { throw Engine::InvalidOperationException("broken handler"); });
    // Connected after the handler that throws, so it runs only if the signal goes on past the
    // exception.
    button.OnClick().Connect(button, [&] { ++after; });
    world.CreateObject("Counter").AddComponent<UpdateCounter>(&updates);

    Tap({100, 100});
    EXPECT_EQ(after, 1);
    // A tap takes two frames, one for the press and one for the release. Two updates mean that
    // neither frame lost its Update to the exception.
    EXPECT_EQ(updates, 2);
    auto errors = log.Entries(Engine::LogLevel::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "broken handler");
}

TEST_F(EventSystemTest, ClippedPartsOfAScrollViewAreNotHit) {
    auto& view = NewImage("View", nullptr, {0, 1000, 1080, 400});
    auto& scroll = view.GetGameObject().AddComponent<Engine::ScrollView>();
    auto& content = NewRect("Content", &view.GetGameObject(), {0, 0, 1080, 1200});
    scroll.SetContent(&content);
    int inside = 0, outside = 0;
    // The view shows screen y 1000 to 1400 and the content runs on to 2200, so Inside is within
    // the clip and Outside is on screen but above it.
    NewButton("Inside", &content.GetGameObject(), {0, 100, 1080, 100}, &inside);   // screen y 1100..1200
    NewButton("Outside", &content.GetGameObject(), {0, 800, 1080, 100}, &outside);  // screen y 1800..1900

    Tap({500, 1150});
    Tap({500, 1850});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);

    Vector2 centre;
    EXPECT_TRUE(Engine::UiTree::IsCentreVisible(world, *world.Find("Inside"), &centre));
    EXPECT_EQ(centre, Vector2(540, 1150));
    EXPECT_FALSE(Engine::UiTree::IsCentreVisible(world, *world.Find("Outside")));
    scroll.SetClipping(false);
    // Checked without a frame in between: turning clipping off shows in the query right away.
    EXPECT_TRUE(Engine::UiTree::IsCentreVisible(world, *world.Find("Outside")));
}

TEST_F(EventSystemTest, VisibilityAndDrawOrderQueries) {
    auto& a = NewImage("A", nullptr, {0, 0, 100, 100});
    auto& b = NewImage("B", nullptr, {0, 0, 100, 100});
    auto& off = NewImage("Off", nullptr, {2000, 0, 100, 100});
    Engine::GameObject& top = NewCanvas("Top", 1);
    auto& c = NewImage("C", &top, {0, 0, 100, 100});

    EXPECT_FALSE(Engine::UiTree::IsCentreVisible(world, off.GetGameObject()));
    // The candidates are not listed in draw order, so the answer cannot come from their position
    // in the list.
    std::vector<Engine::GameObject*> candidates{&c.GetGameObject(), &a.GetGameObject(), &b.GetGameObject()};
    EXPECT_EQ(Engine::UiTree::TopmostOf(world, candidates), &c.GetGameObject());
    top.SetActive(false);
    EXPECT_EQ(Engine::UiTree::TopmostOf(world, candidates), &b.GetGameObject());
    EXPECT_FALSE(Engine::UiTree::IsCentreVisible(world, c.GetGameObject()));

    std::vector<std::string> order;
    Engine::UiTree::VisitInDrawOrder(world, [&](const Engine::UiElement& e) { order.push_back(e.object->Name()); });
    // The walk lists the canvas before its children and includes Off although it is outside the
    // screen, while the inactive Top and its child C are left out.
    EXPECT_EQ(order, (std::vector<std::string>{"Canvas", "A", "B", "Off"}));
}

}  // namespace

namespace {

using InputOverlayTest = UiTest::UiFixture;

TEST_F(InputOverlayTest, OverlaysTakeEveryTapAndTheBackKey) {
    int beneath = 0, onOverlay = 0, besideOverlay = 0;
    NewButton("Beneath", nullptr, {0, 0, 1080, 2400}, &beneath);
    Engine::GameObject& layer = NewCanvas("OverlayLayer", 10);
    NewButton("Beside", &layer, {0, 0, 200, 200}, &besideOverlay);  // above the page, not an overlay
    Engine::RectTransform& panel = NewRect("Overlay", &layer, {300, 300, 400, 400});
    int backs = 0;
    panel.GetGameObject().AddComponent<Engine::InputOverlay>().SetBackAction([&] { ++backs; });
    NewButton("OverlayButton", &panel.GetGameObject(), {0, 0, 100, 100}, &onOverlay);
    world.Tick(2);

    Tap({350, 350});
    Tap({1000, 2000});  // outside the overlay: nothing beneath gets it
    Tap({100, 100});
    EXPECT_EQ(onOverlay, 1);
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(besideOverlay, 0);

    world.GetInput().QueueKey(Engine::KeyCode::Escape, true);
    world.Tick();
    world.GetInput().QueueKey(Engine::KeyCode::Escape, false);
    world.Tick();
    EXPECT_EQ(backs, 1);

    // A press on the page when the overlay comes is cancelled, not a click.
    panel.GetGameObject().SetActive(false);
    world.Tick();
    // The press lands on Beneath while no overlay is shown. The overlay then comes up for a frame
    // before the release, and that has to be enough to drop the click.
    Press({1000, 2000});
    panel.GetGameObject().SetActive(true);
    world.Tick();
    Release({1000, 2000});
    EXPECT_EQ(beneath, 0);
    panel.GetGameObject().SetActive(false);
    world.Tick();
    // A fresh tap after the overlay is gone clicks once, so the dropped press leaves nothing
    // behind that blocks the page.
    Tap({1000, 2000});
    EXPECT_EQ(beneath, 1);
}

TEST_F(InputOverlayTest, OnlyTheTopmostOverlayHearsTheBackKey) {
    Engine::GameObject& low = NewCanvas("Low", 10);
    Engine::GameObject& high = NewCanvas("High", 20);
    int lowBacks = 0;
    NewRect("Form", &high, {0, 0, 1080, 2400}).GetGameObject().AddComponent<Engine::InputOverlay>();  // no back action
    // The ad is added after the form but sits on the canvas with the lower sorting order, 10
    // against 20, so neither being newest nor having a back action gets it the key.
    NewRect("Ad", &low, {0, 0, 1080, 2400}).GetGameObject().AddComponent<Engine::InputOverlay>().SetBackAction([&] {
        ++lowBacks;
    });
    world.Tick();
    world.GetInput().QueueKey(Engine::KeyCode::Escape, true);
    world.GetInput().QueueKey(Engine::KeyCode::Escape, false);
    world.Tick(2);
    EXPECT_EQ(lowBacks, 0) << "the form on top swallows the key";
}

}  // namespace
