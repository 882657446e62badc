/*
 * Checks the helpers that build labels, panels and child rects on top of an existing object. Each
 * test builds a small tree on the fixture's canvas and, where layout or taps matter, runs a tick
 * before it reads rects or hits. The results are read from the components, from the hit test and
 * from a click counter. The central rule is which objects take a tap: labels and pass-through
 * panels leave it to what lies below, other panels keep it.
 */
#include "engine/ui/ui_kit.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using Engine::Color;
using Engine::PointerCatch;
using Engine::TextAnchor;
using UiKitTest = UiTest::UiFixture;

// The whole style reaches the label, whatever the Text's own defaults are.
TEST_F(UiKitTest, ALabelTakesEveryPartOfItsStyle) {
    Engine::GameObject& holder = NewRect("Holder", nullptr, {0, 0, 400, 100}).GetGameObject();
    const Color red = Color::Rgb(200, 10, 10);
    Engine::Text& label = Engine::AddLabel(
        holder, "Hello",
        {.fontSize = 52, .alignment = TextAnchor::LowerRight, .color = red, .bold = true, .bestFitMinSize = 30});

    // The label is added to the holder itself and not to a new child of it.
    EXPECT_EQ(&label.GetGameObject(), &holder);
    EXPECT_EQ(label.GetText(), "Hello");
    EXPECT_EQ(label.Alignment(), TextAnchor::LowerRight);
    EXPECT_EQ(label.GetColor().r, red.r);
    EXPECT_TRUE(label.Bold());
    // Checks the minimum and not the current size, since best fit may pick a size below 52 for
    // this box.
    EXPECT_EQ(label.MinFontSize(), 30);
    EXPECT_FALSE(label.RaycastTarget());

    // Sets nothing but the size, so the checks below show what the style gives for the parts left
    // out: centred, not bold and no best fit.
    Engine::Text& plain = Engine::AddLabel(NewRect("Plain", nullptr, {0, 200, 400, 100}).GetGameObject(), "x",
                                           {.fontSize = 52});
    EXPECT_EQ(plain.FontSize(), 52) << "no best fit unless asked for";
    EXPECT_EQ(plain.Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(plain.Bold());
}

// What the builders are for: a caption on a button and a pass-through panel
// over it leave its taps to it; a catching panel takes them.
TEST_F(UiKitTest, LabelsAndPassThroughPanelsLeaveTapsToWhatLiesBelow) {
    int clicks = 0;
    // The button covers x 100 to 500 and y 100 to 300, so the taps at (300, 200) land in its
    // middle.
    Engine::GameObject& button = NewButton("Button", nullptr, {100, 100, 400, 200}, &clicks).GetGameObject();
    // The caption covers the whole button, so a label that caught the pointer would take every tap
    // meant for it.
    Engine::GameObject& caption = Engine::AddFillingChild(button, "Caption");
    Engine::AddLabel(caption, "Tap me", {});
    world.Tick();
    EXPECT_EQ(Engine::UiTree::HitTest(world, {300, 200}), &button);
    Tap({300, 200});
    EXPECT_EQ(clicks, 1);

    // Panels drawn over the button, across the whole screen.
    Engine::Image& shade = Engine::AddPanel(*canvasObject, "Shade", Color::Black(), PointerCatch::PassesThrough);
    // Fills the canvas, so the tap point is under the panel too.
    Engine::RectTransform::Of(shade.GetGameObject()).Stretch();
    world.Tick();
    Tap({300, 200});
    // The count rises from 1 to 2, so the tap went through the panel to the button.
    EXPECT_EQ(clicks, 2);

    // Leaves out the pointer argument: a panel catches the pointer unless told otherwise.
    Engine::Image& blocker = Engine::AddPanel(*canvasObject, "Blocker", Color::Black());
    Engine::RectTransform::Of(blocker.GetGameObject()).Stretch();
    world.Tick();
    Tap({300, 200});
    // Still 2 after a third tap. The hit test below names the blocker as the object that took it.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Engine::UiTree::HitTest(world, {300, 200}), &blocker.GetGameObject());
}

TEST_F(UiKitTest, AFillingChildCoversItsParentAndAPlainChildKeepsTheDefaultRect) {
    Engine::GameObject& parent = NewRect("Parent", nullptr, {100, 300, 500, 250}).GetGameObject();
    Engine::GameObject& filling = Engine::AddFillingChild(parent, "Filling");
    Engine::GameObject& plain = Engine::AddUiChild(parent, "Plain");
    // The screen rects are compared after a tick has laid out the new children.
    world.Tick();

    EXPECT_EQ(filling.Parent(), &parent);
    EXPECT_EQ(plain.Name(), "Plain");
    Engine::Rect covered = Engine::RectTransform::Of(filling).ScreenRect();
    Engine::Rect expected = Engine::RectTransform::Of(parent).ScreenRect();
    EXPECT_FLOAT_EQ(covered.x, expected.x);
    EXPECT_FLOAT_EQ(covered.y, expected.y);
    EXPECT_FLOAT_EQ(covered.width, expected.width);
    EXPECT_FLOAT_EQ(covered.height, expected.height);
    Engine::Rect own = Engine::RectTransform::Of(plain).ScreenRect();
    EXPECT_FLOAT_EQ(own.width, 100);
    EXPECT_FLOAT_EQ(own.height, 100);
    // The parent's middle is at x 100 + 250 = 350, so the 100 wide child starts at x 300.
    EXPECT_FLOAT_EQ(own.x + own.width / 2, expected.x + expected.width / 2) << "centred";
}

}  // namespace
