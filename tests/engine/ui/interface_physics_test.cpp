/*
 * Checks how box colliders on interface rects follow their rects and when their contacts are
 * reported. RectWithBox builds a rect and fits a box to it, then the tests move rects or change a
 * layout, tick the world and read back what the listener components recorded. Some changes are
 * made from Update, so that they land inside a frame, between its first layout pass and its
 * contact step. The order in which the physics system and the canvas come into a world matters
 * there, so the layout tests ask for Engine::Physics before they create a canvas.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface_physics.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace {

using Engine::InterfacePhysics::FitBoxToRect;

// Counts contacts with whatever collider is involved, since the argument is ignored. A test that
// cares which pair met has to ask the physics system as well.
struct Counter : Engine::Component, Engine::IContactListener {
    int begun = 0, ended = 0;
    void OnContactBegin(Engine::Collider&) override { ++begun; }
    void OnContactEnd(Engine::Collider&) override { ++ended; }
};

// Resizes a rect from its Update, after the frame's first layout pass.
struct Resizer : Engine::Component {
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;
    Engine::Vector2 size;
    bool armed = false;
    void Update() override {
        // Acts once per arming: the flag is cleared at the end of the same Update, so later frames
        // leave the size alone until a test arms it again.
        if (armed) Engine::RectTransform::Of(GetGameObject()).SetSizeDelta(size);
        armed = false;
    }
};

// Runs an action once from its Update, after the frame's first layout pass.
struct DuringUpdate : Engine::Component {
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;
    std::function<void()> action;
    void Update() override {
        // The action is taken out of the member before it runs, so it cannot run again next frame,
        // and one that sets a new action while running keeps that new one for the next Update. An
        // empty action is skipped.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

// Where the watched object stood when a contact of this object began.
struct PositionAtContact : Engine::Component, Engine::IContactListener {
    Engine::GameObject* watched = nullptr;
    std::optional<Engine::Vector3> seen;
    // Reads the position inside the callback, because after the tick the watched object may stand
    // elsewhere. The test must set watched before the first contact, as it is dereferenced
    // unchecked; a later contact overwrites seen.
    void OnContactBegin(Engine::Collider&) override { seen = watched->GetTransform().Position(); }
};

// A rect with a fitted box under a root canvas.
Engine::GameObject& RectWithBox(Engine::World& world, Engine::GameObject* parent, Engine::Vector2 size,
                                Engine::Vector2 pivot, Engine::Vector2 position) {
    auto& object = world.CreateObject("Rect", parent);
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    // The fit takes the size and pivot as plain values at this moment, so they must be set before
    // it. Moving the rect later needs no new fit, but a test that changed its size or pivot would
    // have to call FitBoxToRect again.
    FitBoxToRect(object.AddComponent<Engine::BoxCollider>(), rect.Size(), rect.Pivot());
    return object;
}

TEST(InterfacePhysicsTest, FittedBoxCoversTheRectWhateverThePivot) {
    for (Engine::Vector2 pivot : {Engine::Vector2{0.5f, 0.5f}, Engine::Vector2{0, 0}, Engine::Vector2{1, 0.25f}}) {
        TestSupport::TestWorld tw;
        auto& canvas = tw.world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& object = RectWithBox(tw.world, &canvas, {200, 80}, pivot, {10, 20});
        auto* box = object.GetComponent<Engine::BoxCollider>();
        // Spoils width and height and sets a depth of 7, so the second fit has to restore the
        // first two and leave the third. With pivot (1, 0.25) the centre of a 200x80 rect lies at
        // (-100, 20) from the pivot, which the box must make up for to match the screen rect.
        box->SetSize({1, 1, 7});
        FitBoxToRect(*box, {200, 80}, pivot);
        EXPECT_FLOAT_EQ(box->Size().z, 7) << "depth kept";
        Engine::WorldShape shape = box->ComputeWorldShape();
        Engine::Rect screen = Engine::RectTransform::Of(object).ScreenRect();
        EXPECT_NEAR(shape.boundsMin.x, screen.x, 1e-3);
        EXPECT_NEAR(shape.boundsMin.y, screen.y, 1e-3);
        EXPECT_NEAR(shape.boundsMax.x, screen.x + screen.width, 1e-3);
        EXPECT_NEAR(shape.boundsMax.y, screen.y + screen.height, 1e-3);
    }
}

TEST(InterfacePhysicsTest, FrozenBodyNeverMovesYetReportsContacts) {
    TestSupport::TestWorld tw;
    auto& canvas = tw.world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& guard = RectWithBox(tw.world, &canvas, {100, 100}, {0.5f, 0.5f}, {0, 0});
    auto& body = Engine::InterfacePhysics::AddFrozenBody(guard);
    // A body that applied this velocity would have drifted within the 30 ticks below, and the
    // comparisons with the start position are exact.
    body.SetVelocity({50, 50, 0});
    auto& counter = guard.AddComponent<Counter>();
    Engine::Vector3 start = guard.GetTransform().Position();
    auto& panel = RectWithBox(tw.world, &canvas, {100, 100}, {0.5f, 0.5f}, {400, 0});
    tw.world.Tick(30);
    EXPECT_EQ(guard.GetTransform().Position().x, start.x);
    EXPECT_EQ(guard.GetTransform().Position().y, start.y);
    EXPECT_EQ(counter.begun, 0);
    // The guard spans -50 to 50 around the canvas centre. At 400 the panel starts at 350, well
    // clear; at 60 it starts at 10 and overlaps by 40; at 100 it starts at 50, where shared faces
    // count as the end of the contact.
    Engine::RectTransform::Of(panel).SetAnchoredPosition({60, 0});
    tw.world.Tick();
    EXPECT_EQ(counter.begun, 1);
    Engine::RectTransform::Of(panel).SetAnchoredPosition({100, 0});  // touching faces only
    tw.world.Tick();
    EXPECT_EQ(counter.ended, 1);
}

TEST(InterfacePhysicsTest, ContactsFollowTheLayoutOfTheSameFrame) {
    // The physics system exists before any canvas, so its contact step comes
    // before the event system's layout pass: it lays out on its own.
    TestSupport::TestWorld tw;
    tw.world.System<Engine::Physics>();
    auto& canvas = tw.world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& guard = RectWithBox(tw.world, &canvas, {100, 100}, {0.5f, 0.5f}, {0, 0});
    Engine::InterfacePhysics::AddFrozenBody(guard);
    auto& counter = guard.AddComponent<Counter>();
    auto& column = tw.world.CreateObject("Column", &canvas);
    Engine::RectTransform::Of(column).SetSizeDelta({100, 600});
    auto& layout = column.AddComponent<Engine::VerticalLayoutGroup>();
    // The column is as wide as the item, so stretching leaves the item at 100x100 and its box,
    // fitted once, still matches.
    layout.SetStretchChildrenAcross(true);
    auto& spacer = tw.world.CreateObject("Spacer", &column);
    Engine::RectTransform::Of(spacer).SetSizeDelta({100, 10});
    // The column's top is 300 above the canvas centre. Below a spacer of 10 the item spans 290
    // down to 190, clear of the guard's 50 to -50; below a spacer of 250 it spans 50 to -50, right
    // on the guard.
    auto& item = RectWithBox(tw.world, &column, {100, 100}, {0.5f, 0.5f}, {0, 0});
    tw.world.Tick(2);
    int before = counter.begun;
    EXPECT_EQ(before, 0);
    // The spacer grows during the frame: the layout moves the item down onto
    // the guard before this frame's contacts.
    auto& resizer = spacer.AddComponent<Resizer>();
    // A frame with the resizer present but unarmed, so that the next tick differs only by the
    // resize.
    tw.world.Tick();
    resizer.size = {100, 250};
    resizer.armed = true;
    tw.world.Tick();
    EXPECT_EQ(counter.begun, before + 1);
    // The counter does not tell who was met, so the pair is checked by name.
    EXPECT_TRUE(tw.world.System<Engine::Physics>().AreInContact(*guard.GetComponent<Engine::BoxCollider>(),
                                                                  *item.GetComponent<Engine::BoxCollider>()));
}

TEST(InterfacePhysicsTest, ContactsLayOutFirstOnlyOnceAnInterfaceColliderJoined) {
    for (bool withInterfaceCollider : {false, true}) {
        SCOPED_TRACE(withInterfaceCollider ? "an interface collider joined" : "no interface collider");
        // As above, the contact step comes before the event system's layout
        // pass; only a collider on a rect makes it lay out itself.
        TestSupport::TestWorld tw;
        tw.world.System<Engine::Physics>();
        auto& canvas = tw.world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& column = tw.world.CreateObject("Column", &canvas);
        Engine::RectTransform::Of(column).SetSizeDelta({100, 600});
        column.AddComponent<Engine::VerticalLayoutGroup>();
        auto& spacer = tw.world.CreateObject("Spacer", &column);
        Engine::RectTransform::Of(spacer).SetSizeDelta({100, 10});
        auto& item = tw.world.CreateObject("Item", &column);
        Engine::RectTransform::Of(item).SetSizeDelta({100, 100});
        // This box takes no part in the contact below; its presence on a rect is the only
        // difference between the two runs.
        if (withInterfaceCollider) RectWithBox(tw.world, &canvas, {10, 10}, {0.5f, 0.5f}, {0, 0});

        // Two colliders off the interface, far from it, that meet during a frame.
        auto& still = tw.world.CreateObject("Still");
        still.GetTransform().SetPosition({10005, 0, 0});
        still.AddComponent<Engine::BoxCollider>();
        auto& mover = tw.world.CreateObject("Mover");
        mover.GetTransform().SetPosition({10000, 0, 0});
        mover.AddComponent<Engine::BoxCollider>();
        // Without gravity the mover stays level with the other collider, and only the action
        // brings them together.
        mover.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        auto& probe = mover.AddComponent<PositionAtContact>();
        probe.watched = &item;
        auto& driver = mover.AddComponent<DuringUpdate>();
        tw.world.Tick(2);
        Engine::Vector3 laidOutBefore = item.GetTransform().Position();

        // Both changes happen in one Update, so the contact begins in the same frame in which the
        // layout becomes stale. The spacer's growth from 10 to 250 moves the item down by 240,
        // which tells the two layouts apart.
        driver.action = [&] {
            Engine::RectTransform::Of(spacer).SetSizeDelta({100, 250});
            mover.GetTransform().SetPosition({10005, 0, 0});
        };
        tw.world.Tick();
        Engine::Vector3 laidOutAfter = item.GetTransform().Position();
        ASSERT_NE(laidOutAfter.y, laidOutBefore.y) << "the frame's layout moves the item";
        ASSERT_TRUE(probe.seen.has_value());
        // The listener sees the new place if contacts laid out first, and otherwise the place from
        // the frame before.
        EXPECT_EQ(probe.seen->y, withInterfaceCollider ? laidOutAfter.y : laidOutBefore.y);
    }
}

TEST(InterfacePhysicsTest, RootCanvasSortingOrderAboveACollider) {
    TestSupport::TestWorld tw;
    auto& root = tw.world.CreateObject("Root");
    root.AddComponent<Engine::Canvas>().SetSortingOrder(4);
    auto& nested = tw.world.CreateObject("Nested", &root);
    // The nested canvas has a different, higher order, so an answer of 99 would show that the
    // search stopped at the nearest canvas instead of the topmost one. A collider under no canvas
    // gives nullopt.
    nested.AddComponent<Engine::Canvas>().SetSortingOrder(99);
    auto& inside = RectWithBox(tw.world, &nested, {10, 10}, {0.5f, 0.5f}, {0, 0});
    auto& outside = tw.world.CreateObject("Loose");
    auto& box = outside.AddComponent<Engine::BoxCollider>();
    EXPECT_EQ(Engine::InterfacePhysics::RootCanvasSortingOrder(*inside.GetComponent<Engine::BoxCollider>()), 4);
    EXPECT_EQ(Engine::InterfacePhysics::RootCanvasSortingOrder(box), std::nullopt);
}

}  // namespace
