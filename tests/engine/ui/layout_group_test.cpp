/*
 * Checks where vertical and horizontal layout groups put their children on screen. Make adds a
 * group component and sized children to one fixed rect, a tick or a direct UiTree::Rebuild lays
 * them out, and Screen reads the resulting rects. Screen y grows upwards, so a vertical stack is
 * worked out downwards from the group's top edge at 1100.
 */
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

using Engine::Rect;
using Engine::RectTransform;

namespace {

struct LayoutGroupTest : UiTest::UiFixture {
    // A 1000x1000 group at (40, 100) on screen, with children of the given sizes.
    RectTransform& group = NewRect("Group", nullptr, {40, 100, 1000, 1000});
    std::vector<RectTransform*> children;

    // Meant to be called once per test: a second call would add another group to the same object
    // and append to the same children list.
    template <class G>
    G& Make(std::vector<Engine::Vector2> sizes) {
        auto& g = group.GetGameObject().AddComponent<G>();
        for (size_t i = 0; i < sizes.size(); ++i) {
            auto& child = world.CreateObject("Child" + std::to_string(i), &group.GetGameObject())
                              .AddComponent<RectTransform>();
            child.SetSizeDelta(sizes[i]);
            children.push_back(&child);
        }
        return g;
    }
    // The index is the order of creation, which stays the same when a test changes the sibling
    // order.
    Rect Screen(size_t i) const { return children[i]->ScreenRect(); }
};

void ExpectRect(Rect got, Rect expected, const std::string& what) {
    EXPECT_NEAR(got.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(got.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(got.height, expected.height, 1e-3) << what;
}

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopWithSpacingAndNegativePadding) {
    auto& g = Make<Engine::VerticalLayoutGroup>({{200, 100}, {300, 50}, {100, 120}});
    // Padding is given as left, right, top, bottom. The left value of -20 puts the children at x
    // 20, outside the group's left edge at 40.
    g.SetPadding({-20, 0, -30, 0});
    g.SetSpacing(10);
    world.Tick();
    // Group top edge at screen y 1100; top padding -30 starts the first child above it.
    ExpectRect(Screen(0), {20, 1130 - 100, 200, 100}, "first");
    ExpectRect(Screen(1), {20, 1130 - 100 - 10 - 50, 300, 50}, "second");
    ExpectRect(Screen(2), {20, 1130 - 170 - 120, 100, 120}, "third");
}

TEST_F(LayoutGroupTest, HorizontalGalleryPaddingAndSiblingOrder) {
    // With padding and spacing these children need 2340.5 pixels in a group of 1000. They are
    // expected to run past its right edge, unshrunk and with the half pixel kept.
    auto& g = Make<Engine::HorizontalLayoutGroup>({{812, 449}, {542.5f, 449}, {812, 449}});
    g.SetPadding({67, 67, 0, 0});
    g.SetSpacing(20);
    children[0]->GetGameObject().SetSiblingIndex(2);  // the first one goes last
    world.Tick();
    ExpectRect(Screen(1), {40 + 67, 1100 - 449, 542.5f, 449}, "now first");
    ExpectRect(Screen(2), {40 + 67 + 542.5f + 20, 1100 - 449, 812, 449}, "now second");
    ExpectRect(Screen(0), {40 + 67 + 542.5f + 20 + 812 + 20, 1100 - 449, 812, 449}, "now last");
}

TEST_F(LayoutGroupTest, NegativeHorizontalPaddingStartsLeftOfTheGroup) {
    auto& g = Make<Engine::HorizontalLayoutGroup>({{812, 449}, {812, 449}});
    g.SetPadding({-28, -28, 0, 0});
    world.Tick();
    ExpectRect(Screen(0), {40 - 28, 1100 - 449, 812, 449}, "first");
    ExpectRect(Screen(1), {40 - 28 + 812, 1100 - 449, 812, 449}, "second");
}

TEST_F(LayoutGroupTest, InactiveChildrenTakeNoPlace) {
    Make<Engine::VerticalLayoutGroup>({{100, 100}, {100, 100}, {100, 100}});
    children[1]->GetGameObject().SetActive(false);
    world.Tick();
    ExpectRect(Screen(2), {40, 1100 - 200, 100, 100}, "third follows the first");
}

TEST_F(LayoutGroupTest, StretchAcrossAlignAndFitToChildren) {
    auto& g = Make<Engine::VerticalLayoutGroup>({{100, 300}, {100, 200}});
    g.SetPadding({10, 30, 5, 15});
    g.SetSpacing(4);
    g.SetStretchChildrenAcross(true);
    g.SetFitSizeToChildren(true);
    world.Tick();
    // The group's height is now the sum of its content, 524, so its top edge is read back below
    // instead of being taken as 1100. The stretched width is 1000 less 10 and 30, so 960.
    EXPECT_FLOAT_EQ(group.GetRect().height, 5 + 300 + 4 + 200 + 15);
    ExpectRect(Screen(0), {50, group.ScreenRect().YMax() - 5 - 300, 960, 300}, "first stretched");
    ExpectRect(Screen(1), {50, group.ScreenRect().YMax() - 309 - 200, 960, 200}, "second stretched");

    // Centred block in a fixed group, no stretch.
    g.SetFitSizeToChildren(false);
    g.SetStretchChildrenAcross(false);
    // Fitting changed the group's height and stretching the children's widths, so the sizes are
    // set again before the next layout.
    group.SetSizeDelta({1000, 1000});
    children[0]->SetSizeDelta({100, 300});
    children[1]->SetSizeDelta({200, 200});
    g.SetPadding({});
    g.SetSpacing(0);
    g.SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    Engine::UiTree::Rebuild(world);
    // The block is 500 high, which leaves 250 above and below it: it spans y 850 down to 350.
    // Across, each child is centred by its own width, 450 in for the first and 400 for the second.
    ExpectRect(Screen(0), {40 + 450, 100 + 450, 100, 300}, "centred first");
    ExpectRect(Screen(1), {40 + 400, 100 + 250, 200, 200}, "centred second");
}

}  // namespace
