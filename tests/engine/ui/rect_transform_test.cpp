/*
 * Checks how anchors, pivot, size delta and anchored position turn into local positions, corners
 * and screen rects, and back. The tests mostly set values on a rect under a 1080x2400 canvas and
 * query it at once, without a tick, so the queries themselves must bring the rect and its parents
 * up to date. Others go through the whole-tree pass and expect the same numbers. Expected values
 * are worked out by hand, in screen coordinates with y upwards, while local positions are relative
 * to the parent's pivot. The longest test compares a combined setter with the four single ones bit
 * by bit.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

void ExpectNear(Vector3 got, Vector3 expected, const char* what) {
    EXPECT_NEAR(got.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-3) << what;
}

void ExpectRect(Rect got, Rect expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-3);
    EXPECT_NEAR(got.y, expected.y, 1e-3);
    EXPECT_NEAR(got.width, expected.width, 1e-3);
    EXPECT_NEAR(got.height, expected.height, 1e-3);
}

struct RectTransformTest : UiTest::UiFixture {
    // Makes a new object under the canvas on each call, even for a repeated name. The rect is left
    // fresh, with its anchors and pivot in the middle, so tests that set neither measure from the
    // canvas centre at (540, 1200).
    RectTransform& Child(const char* name = "Child") {
        auto& object = world.CreateObject(name, canvasObject);
        return object.AddComponent<RectTransform>();
    }
};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenAndFollowsItsSize) {
    auto& canvas = *canvasObject->GetComponent<RectTransform>();
    ExpectRect(canvas.ScreenRect(), {0, 0, 1080, 2400});
    // No tick follows, so the next query has to notice the new screen size by itself. GetRect is
    // relative to the pivot in the middle, hence the start at minus half of 720x1280.
    world.GetScreen().SetSize(720, 1280);
    ExpectRect(canvas.ScreenRect(), {0, 0, 720, 1280});
    ExpectRect(canvas.GetRect(), {-360, -640, 720, 1280});
}

TEST_F(RectTransformTest, CentredRectMatchesHandComputedCornersAndRects) {
    RectTransform& rect = Child();
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({10, 20});

    ExpectRect(rect.GetRect(), {-100, -50, 200, 100});
    // The pivot lands at (540 + 10, 1200 + 20) = (550, 1220), and the corners lie 100 and 50 away
    // from it. They come clockwise from the bottom left.
    auto corners = rect.GetWorldCorners();
    ExpectNear(corners[0], {450, 1170, 0}, "bottom-left");
    ExpectNear(corners[1], {450, 1270, 0}, "top-left");
    ExpectNear(corners[2], {650, 1270, 0}, "top-right");
    ExpectNear(corners[3], {650, 1170, 0}, "bottom-right");
    ExpectRect(rect.ScreenRect(), {450, 1170, 200, 100});
    // Measured from the top of the screen, y is 2400 less the top edge at 1270.
    ExpectRect(rect.ScreenRectTopLeft(), {450, 1130, 200, 100});
    // The Transform's local position is the rect's: pivot relative to the canvas pivot.
    ExpectNear(rect.GetGameObject().GetTransform().LocalPosition(), {10, 20, 0}, "local position");
}

TEST_F(RectTransformTest, StretchedRectWithTopLeftPivot) {
    RectTransform& rect = Child();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0, 1});
    // With stretched anchors the size delta is added to the parent's size: 1080 - 100 = 980 and
    // 2400 - 200 = 2200. The pivot at the top left makes the rect extend right and down from it,
    // and its place is the canvas's top-left corner, (-540, 1200) from the canvas pivot.
    rect.SetSizeDelta({-100, -200});
    rect.SetAnchoredPosition({0, 0});

    ExpectRect(rect.GetRect(), {0, -2200, 980, 2200});
    ExpectNear(rect.GetGameObject().GetTransform().LocalPosition(), {-540, 1200, 0}, "local position");
    ExpectRect(rect.ScreenRect(), {0, 200, 980, 2200});
    // Bottom edge 200 above the canvas's bottom, right edge 100 short of its right.
    EXPECT_EQ(rect.OffsetMin(), Vector2(0, 200));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-100, 0));
}

TEST_F(RectTransformTest, SettingAnchorsOrPivotKeepsAnchoredPositionAndSizeDelta) {
    RectTransform& rect = Child();
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({30, -40});
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(30, -40));
    EXPECT_EQ(rect.SizeDelta(), Vector2(200, 100));
    // Pivot (0.5, 0.5) at 30 px right of and 40 px below the canvas's bottom-left.
    ExpectRect(rect.ScreenRect(), {-70, -90, 200, 100});

    // The pivot's place stays at (30, -40) while the rect shifts around it: its bottom-left corner
    // moves there from (-70, -90).
    rect.SetPivot({0, 0});
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(30, -40));
    ExpectRect(rect.ScreenRect(), {30, -40, 200, 100});
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsKeepsAnchoredPosition) {
    // The expected size delta is the wanted size less the part of the parent between the anchors.
    // For the vertical case with anchors 0 and 0.5 that part is 1200 of 2400, so a height of 600
    // needs -600. The other axis must keep its 100, and a size of 0 is allowed.
    struct Case {
        Vector2 anchorMin, anchorMax;
        RectTransform::Axis axis;
        float size;
        Vector2 expectedSizeDelta;
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, RectTransform::Axis::Horizontal, 300, {300, 100}},
        {{0, 0}, {1, 1}, RectTransform::Axis::Horizontal, 500, {500 - 1080, 100}},
        {{0, 0}, {1, 0.5f}, RectTransform::Axis::Vertical, 600, {100, 600 - 1200}},
        {{0, 0}, {1, 1}, RectTransform::Axis::Vertical, 0, {100, -2400}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = Child();
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({7, 9});
        rect.SetSizeWithCurrentAnchors(c.axis, c.size);
        EXPECT_EQ(rect.SizeDelta(), c.expectedSizeDelta);
        EXPECT_EQ(rect.AnchoredPosition(), Vector2(7, 9));
        float got = c.axis == RectTransform::Axis::Horizontal ? rect.GetRect().width : rect.GetRect().height;
        EXPECT_FLOAT_EQ(got, c.size);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOnlyTheirOwnEdges) {
    RectTransform& rect = Child();
    rect.Stretch();
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // Each offset takes its own share off the canvas: the width is 1080 - 10 - 30 = 1040 and the
    // height 2400 - 20 - 40 = 2340. Setting the second offset must not move the edges set by the
    // first.
    ExpectRect(rect.ScreenRect(), {10, 20, 1080 - 40, 2400 - 60});
    EXPECT_EQ(rect.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-30, -40));
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionOfAnchoredChildren) {
    RectTransform& panel = Child("Panel");
    panel.SetSizeDelta({400, 400});
    auto& cornerObject = world.CreateObject("Corner", &panel.GetGameObject());
    auto& corner = cornerObject.AddComponent<RectTransform>();
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 50});
    corner.SetAnchoredPosition({-10, -10});
    // The panel's top-right corner is at (740, 1400). The child's pivot sits 10 inside it and the
    // child extends another 50 left and down, so its bottom-left corner is 60 in from the panel's,
    // at (680, 1340).
    ExpectRect(corner.ScreenRect(), {540 + 200 - 60, 1200 + 200 - 60, 50, 50});

    // Only the parent is touched here; the query on the child has to pick up the new size through
    // it.
    panel.SetSizeDelta({600, 200});
    EXPECT_EQ(corner.AnchoredPosition(), Vector2(-10, -10));
    ExpectRect(corner.ScreenRect(), {540 + 300 - 60, 1200 + 100 - 60, 50, 50});
    // The same through the whole-tree pass.
    panel.SetSizeDelta({200, 200});
    Engine::UiTree::Rebuild(world);
    ExpectRect(corner.ScreenRect(), {540 + 100 - 60, 1200 + 100 - 60, 50, 50});
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform& page = Child("Page");
    page.Stretch();
    // Writes the Transform directly, past the rect's setters. The rect must take the move over as
    // its anchored position instead of putting the Transform back.
    page.GetGameObject().GetTransform().SetLocalPosition({1080, 0, 0});
    EXPECT_EQ(page.AnchoredPosition(), Vector2(1080, 0));
    ExpectRect(page.ScreenRect(), {1080, 0, 1080, 2400});
    // A screen change keeps the page one canvas width (of the old size) aside.
    world.GetScreen().SetSize(720, 1280);
    EXPECT_EQ(page.AnchoredPosition(), Vector2(1080, 0));
    ExpectRect(page.ScreenRect(), {1080, 0, 720, 1280});
}

TEST_F(RectTransformTest, TreePassAgreesWithPerRectCornersUnderRotationAndScale) {
    RectTransform& panel = Child("Panel");
    panel.SetSizeDelta({300, 200});
    panel.SetAnchoredPosition({100, 50});
    // The rotation together with an uneven scale skews the leaf's corners, so a pass that combined
    // the parent's transform in the wrong order would give different points.
    panel.GetGameObject().GetTransform().SetLocalRotation(Engine::Quaternion::AngleAxis(30, {0, 0, 1}));
    panel.GetGameObject().GetTransform().SetLocalScale({2, 0.5f, 1});
    auto& leaf = world.CreateObject("Leaf", &panel.GetGameObject()).AddComponent<RectTransform>();
    leaf.SetAnchorMin({0, 0});
    leaf.SetAnchorMax({1, 0});
    leaf.SetPivot({0.25f, 0.75f});
    leaf.SetSizeDelta({-20, 40});
    leaf.SetAnchoredPosition({5, 15});

    int visited = 0;
    Engine::UiTree::VisitInDrawOrder(world, [&](const Engine::UiElement& e) {
        auto expected = e.rect->GetWorldCorners();
        for (int i = 0; i < 4; ++i) ExpectNear(e.corners[i], expected[i], e.object->Name().c_str());
        ++visited;
    });
    // Canvas, panel and leaf. Without this count the test would pass if the visitor were never
    // called.
    EXPECT_EQ(visited, 3);
}

TEST_F(RectTransformTest, ReparentingKeepsTheLocalPosition) {
    RectTransform& a = Child("A");
    a.SetSizeDelta({100, 100});
    a.SetPivot({0, 0});
    a.SetAnchorMin({0, 0});
    a.SetAnchorMax({0, 0});
    RectTransform& b = Child("B");
    b.SetAnchoredPosition({50, 60});
    // False keeps the local position, so the anchored position is what has to change: (50, 60)
    // less the new reference (50, 50) is (0, 10).
    b.GetGameObject().SetParent(&a.GetGameObject(), false);
    ExpectNear(b.GetGameObject().GetTransform().LocalPosition(), {50, 60, 0}, "local");
    // Anchors (0.5, 0.5) of a 100x100 parent with pivot (0, 0): reference (50, 50).
    EXPECT_EQ(b.AnchoredPosition(), Vector2(0, 10));
}

// Two values the same to the bit (signed zeros and all).
template <class T>
bool SameBits(const T& a, const T& b) {
    // An ordinary comparison would take -0.0f and 0.0f as equal. Comparing bytes suits only plain
    // types without padding, such as the float vectors used here.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Anchors and offsets set at once end as the four setters leave them, to
// the bit: under parents of any size and pivot, from a fresh rect or one
// placed before, with children that follow it, and for values equal to the
// current ones, signed zeros and thirds.
TEST_F(RectTransformTest, AnchorsAndOffsetsAtOnceEndAsTheirFourSetters) {
    // The state a rect is in before the target values are applied. It matters because the setters
    // work from existing values, and rounding may carry traces of them into the result.
    struct Start {
        const char* name;
        std::function<void(RectTransform&)> setUp;
    };
    const Start starts[] = {
        {"fresh", [](RectTransform&) {}},
        {"placed before",
         [](RectTransform& r) {
             r.SetPivot({0, 1});
             r.SetAnchorMin({0.2f, 0.3f});
             r.SetAnchorMax({0.7f, 0.9f});
             r.SetSizeDelta({-13.7f, 41.3f});
             r.SetAnchoredPosition({3.3f, -7.1f});
         }},
        {"moved before its first sync",
         [](RectTransform& r) { r.GetGameObject().GetTransform().SetLocalPosition({17.25f, -3.5f, 2}); }},
        {"odd pivot", [](RectTransform& r) { r.SetPivot({1.0f / 3, 0.9f}); }},
        {"filling with signed zeros",
         [](RectTransform& r) {
             r.SetAnchorMin({0, 0});
             r.SetAnchorMax({1, 1});
             r.SetSizeDelta({-0.0f, -0.0f});
             r.SetAnchoredPosition({0, 0});
         }},
    };
    struct Target {
        Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    const float third = 1.0f / 3;
    // The size that comes out is the span between the anchors plus the difference of the offsets.
    // The second target has no span, so it gives 194 - 26 = 168 by 84 + 84 = 168. The last one
    // repeats the anchors of the "placed before" start and mixes very large with very small
    // offsets, where another order of the sums can round differently.
    const Target targets[] = {
        {{0, 0}, {1, 1}, {36, 0}, {-36, 0}},
        {{0, 0.5f}, {0, 0.5f}, {26, -84}, {194, 84}},
        {{1, 1}, {1, 1}, {-32, -32}, {24, 24}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50}},  // a fresh rect's own values
        {{0, 1}, {1, 1}, {-0.0f, -130}, {0.0f, -0.0f}},
        {{0, 0}, {1, 1}, {-0.0f, -0.0f}, {-0.0f, -0.0f}},
        {{third, third}, {2 * third, 1}, {third, -third}, {-2 * third, 7 * third}},
        {{0.2f, 0.3f}, {0.7f, 0.9f}, {0.1f, 1e7f}, {-1e-7f, 3}},
    };
    struct Parent {
        Engine::Rect rect;
        Vector2 pivot;
    };
    // The last parent has no size, so anchors span nothing in it and only the offsets count. The
    // second has fractional sizes that floats cannot hold exactly.
    const Parent parents[] = {{{0, 0, 1080, 2400}, {0.5f, 0.5f}}, {{10, 20, 333.3f, 777.7f}, {0, 1}},
                              {{0, 0, 0, 0}, {0.25f, 0.75f}}};
    int index = 0;
    // Three parents, five starts and eight targets give 120 combinations, each under a parent of
    // its own.
    for (const Parent& p : parents)
        for (const Start& start : starts)
            for (const Target& t : targets) {
                RectTransform& parent = NewRect("Parent" + std::to_string(index++), nullptr, p.rect);
                parent.SetPivot(p.pivot);
                // Builds both rects by the same steps under the same parent, so that any
                // difference at the end comes from how the target was applied.
                auto make = [&](const char* name) -> RectTransform& {
                    auto& rect = world.CreateObject(name, &parent.GetGameObject()).AddComponent<RectTransform>();
                    // Must come right after the component is added: one start moves the Transform
                    // before the rect is first synced, and an earlier query would spoil that case.
                    start.setUp(rect);
                    // A child placed before, which follows its parent's shape.
                    auto& child = world.CreateObject("Child", &rect.GetGameObject()).AddComponent<RectTransform>();
                    child.SetAnchorMin({0, 0});
                    child.SetAnchorMax({1, 1});
                    child.SetOffsetMin({5, 6});
                    child.SetOffsetMax({-7, -8});
                    return rect;
                };
                RectTransform& bySetters = make("BySetters");
                RectTransform& atOnce = make("AtOnce");
                // The reference result depends on this order, since each setter starts from what
                // the one before left, rounding included.
                bySetters.SetAnchorMin(t.anchorMin);
                bySetters.SetAnchorMax(t.anchorMax);
                bySetters.SetOffsetMin(t.offsetMin);
                bySetters.SetOffsetMax(t.offsetMax);
                atOnce.SetAnchorsAndOffsets(t.anchorMin, t.anchorMax, t.offsetMin, t.offsetMax);

                // The loops go by reference, so the distance from the start of the array is the
                // index, which names the failing combination.
                const std::string what = std::string(start.name) + ", target " + std::to_string(&t - targets) +
                                         ", parent " + std::to_string(&p - parents);
                auto local = [](const RectTransform& r) { return r.GetGameObject().GetTransform().LocalPosition(); };
                EXPECT_TRUE(SameBits(local(atOnce), local(bySetters))) << what;
                EXPECT_TRUE(SameBits(atOnce.SizeDelta(), bySetters.SizeDelta())) << what;
                EXPECT_TRUE(SameBits(atOnce.AnchorMin(), bySetters.AnchorMin())) << what;
                EXPECT_TRUE(SameBits(atOnce.AnchorMax(), bySetters.AnchorMax())) << what;
                EXPECT_TRUE(SameBits(atOnce.SyncedSize(), bySetters.SyncedSize())) << what;
                EXPECT_TRUE(SameBits(atOnce.AnchoredPosition(), bySetters.AnchoredPosition())) << what;
                EXPECT_TRUE(SameBits(atOnce.GetWorldCorners(), bySetters.GetWorldCorners())) << what;
                auto childCorners = [](const RectTransform& r) {
                    // The child is never set again after the target is applied, so its corners
                    // show whether the new shape reached it. In a rect of 168x168 its offsets
                    // leave it 156x154.
                    return r.GetGameObject().Child(0).GetComponent<RectTransform>()->GetWorldCorners();
                };
                EXPECT_TRUE(SameBits(childCorners(atOnce), childCorners(bySetters))) << what;
            }
}

}  // namespace

namespace {

struct RectTransformStartTest : UiTest::UiFixture {};

TEST_F(RectTransformStartTest, FreshRectStartsAnchoredAtZeroUnlessAlreadyPlaced) {
    // A parent with its pivot at the bottom-left: the anchor reference of a
    // centred child is (200, 100), not the parent's origin.
    auto& parent = NewRect("Parent", nullptr, {0, 0, 400, 200});
    auto& fresh = world.CreateObject("Fresh", &parent.GetGameObject()).AddComponent<Engine::RectTransform>();
    EXPECT_EQ(fresh.AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(fresh.GetGameObject().GetTransform().LocalPosition(), Vector3(200, 100, 0));

    auto& placed = world.CreateObject("Placed", &parent.GetGameObject()).AddComponent<Engine::RectTransform>();
    // The position differs from the anchor reference (200, 100), so the first sync has to treat it
    // as a placement to keep. The tick must not pull it back to the anchor, and the anchored
    // position becomes (1080 - 200, 50 - 100) = (880, -50).
    placed.GetGameObject().GetTransform().SetLocalPosition({1080, 50, 0});  // before any rect query
    world.Tick();
    EXPECT_EQ(placed.GetGameObject().GetTransform().LocalPosition(), Vector3(1080, 50, 0));
    EXPECT_EQ(placed.AnchoredPosition(), Vector2(880, -50));
}

}  // namespace
