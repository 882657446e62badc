#include "settings/rect_transform_extensions.h"

#include <gtest/gtest.h>

#include "engine/io/exceptions.h"
#include "engine/ui/canvas.h"
#include "tests/support/test_world.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

struct Snapshot {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect screen;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const RectTransform& r) {
    return {r.AnchorMin(), r.AnchorMax(), r.Pivot(), r.SizeDelta(), r.AnchoredPosition(), r.ScreenRect()};
}

struct RectTransformExtensionsTest : ::testing::Test {
    TestSupport::TestWorld test;
    Engine::World& world = test.world;
    Engine::GameObject& canvas = MakeCanvas();

    Engine::GameObject& MakeCanvas() {
        auto& object = world.CreateObject("Canvas");
        object.AddComponent<Engine::Canvas>();
        return object;
    }
    RectTransform& Rect(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                        Vector2 anchored, Engine::GameObject* parent = nullptr) {
        auto& r = world.CreateObject(name, parent ? parent : &canvas).AddComponent<RectTransform>();
        r.SetAnchorMin(anchorMin);
        r.SetAnchorMax(anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(sizeDelta);
        r.SetAnchoredPosition(anchored);
        return r;
    }
};

TEST_F(RectTransformExtensionsTest, AnchoredPositionWithPivot) {
    auto& r = Rect("R", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {200, 100}, {30, -40});
    Snapshot before = Take(r);
    EXPECT_EQ(RectTransformExtensions::GetAnchoredPositionWithPivot(r), Vector2(200 * 0.25f - 30, 100 * 0.75f + 40));
    EXPECT_EQ(Take(r), before);
}

TEST_F(RectTransformExtensionsTest, SetPivotWithSamePositionKeepsTheRectInPlace) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored, newPivot, expectedAnchored;
    } cases[] = {
        // old anchored + s * (newPivot - oldPivot)
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 20}, {0, 1}, {10 - 100, 20 + 50}},
        {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0}, {1, 1}, {300, 300}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {80, 40}, {-5, 7}, {0.5f, 0.5f}, {-5 - 40, 7 + 20}},
    };
    for (const Case& c : cases) {
        auto& r = Rect("R", c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
        Engine::Rect screenBefore = r.ScreenRect();
        RectTransformExtensions::SetPivotWithSamePosition(r, c.newPivot);
        EXPECT_EQ(r.Pivot(), c.newPivot);
        EXPECT_EQ(r.AnchoredPosition(), c.expectedAnchored);
        EXPECT_EQ(r.SizeDelta(), c.sizeDelta);
        EXPECT_EQ(r.ScreenRect(), screenBefore);
    }
}

TEST_F(RectTransformExtensionsTest, CopySizeAndPositionGivesTheSameRectAndLeavesTheSourceAlone) {
    // A stretched source in a 400x300 panel; the copy lives under another parent of the same size.
    auto& panelA = Rect("PanelA", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    auto& panelB = Rect("PanelB", {0, 0}, {0, 0}, {0, 0}, {400, 300}, {100, 100});
    auto& from = Rect("From", {0.1f, 0.2f}, {0.6f, 0.9f}, {0.3f, 0.7f}, {-20, 30}, {15, -25}, &panelA.GetGameObject());
    auto& to = Rect("To", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0}, &panelB.GetGameObject());
    Snapshot before = Take(from);

    RectTransformExtensions::CopySizeAndPosition(to, from);
    EXPECT_EQ(Take(from), before);
    EXPECT_EQ(to.AnchorMin(), from.AnchorMin());
    EXPECT_EQ(to.AnchorMax(), from.AnchorMax());
    EXPECT_EQ(to.Pivot(), from.Pivot());
    EXPECT_EQ(to.AnchoredPosition(), from.AnchoredPosition());
    EXPECT_EQ(to.GetRect(), from.GetRect());
    EXPECT_EQ(to.ScreenRect(), from.ScreenRect());
    // Width 400 * 0.5 - 20 = 180, height 300 * 0.7 + 30 = 240.
    EXPECT_FLOAT_EQ(to.GetRect().width, 180);
    EXPECT_FLOAT_EQ(to.GetRect().height, 240);
}

TEST_F(RectTransformExtensionsTest, SizeChildrenAndCorners) {
    auto& parent = Rect("Parent", {0, 0}, {0, 0}, {0, 0}, {400, 200}, {100, 50});
    EXPECT_EQ(RectTransformExtensions::GetSizeWithCurrentAnchors(parent), Vector2(400, 200));

    auto& first = Rect("First", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &parent.GetGameObject());
    world.CreateObject("Plain", &parent.GetGameObject());
    auto& third = Rect("Third", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0}, &parent.GetGameObject());
    EXPECT_EQ(RectTransformExtensions::GetChildRect(parent, 0), &first);
    EXPECT_EQ(RectTransformExtensions::GetChildRect(parent, 1), nullptr);
    EXPECT_EQ(RectTransformExtensions::GetChildsRect(parent), (std::vector<RectTransform*>{&first, nullptr, &third}));
    EXPECT_THROW(RectTransformExtensions::GetChildRect(parent, 3), Engine::ArgumentException);
    EXPECT_THROW(RectTransformExtensions::GetChildRect(parent, -1), Engine::ArgumentException);

    auto corners = RectTransformExtensions::GetWorldCorners(parent);
    std::array<Vector3, 4> expected{Vector3{100, 50, 0}, Vector3{100, 250, 0}, Vector3{500, 250, 0},
                                    Vector3{500, 50, 0}};
    EXPECT_EQ(corners, expected);
    corners[0] = {};  // a new array each call
    EXPECT_EQ(RectTransformExtensions::GetWorldCorners(parent), expected);
}

}  // namespace
