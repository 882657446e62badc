// Buttons follow what their look depends on at the end of the frame in which
// it changed, also after many quiet frames in which nobody looked at them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using Engine::Button;
using Engine::Color;

// The members are set up in the order they are declared, and each initializer uses the one before
// it: the button is made under the panel, and the image is fetched from the button's object.
struct ButtonTintsTest : UiTest::UiFixture {
    Engine::GameObject& panel = NewRect("Panel", nullptr, {0, 0, 1080, 2400}).GetGameObject();
    Button& button = NewButton("Button", &panel, {0, 0, 400, 400}, nullptr);
    Engine::Image& image = *button.GetGameObject().GetComponent<Engine::Image>();
};

// One step of the table test: change acts on the scene as the earlier steps left it, and expected
// is the tint wanted one frame later.
struct TintCase {
    const char* name;
    std::function<void(ButtonTintsTest&)> change;
    Color expected;
};

TEST_F(ButtonTintsTest, QuietButtonsFollowTheFramesChanges) {
    // The steps share one scene, so their order matters. The first adds the group that the second
    // and fourth fetch from the panel, and the fourth leaves interaction off, which gives the last
    // one a disabled button to bring back to the normal tint.
    const TintCase cases[] = {
        {"a group above turns interaction off",
         [](ButtonTintsTest& t) { t.panel.AddComponent<Engine::CanvasGroup>().SetInteractable(false); },
         Button::DISABLED_TINT},
        {"a group turned off comes back on",
         [](ButtonTintsTest& t) {
             auto* group = t.panel.GetComponent<Engine::CanvasGroup>();
             group->SetInteractable(true);
         },
         Button::NORMAL_TINT},
        {"something else retinted the graphic", [](ButtonTintsTest& t) { t.image.SetTint({0, 1, 0, 1}); },
         Button::NORMAL_TINT},
        {"the button was off while its group changed",
         [](ButtonTintsTest& t) {
             // The group changes while the button is disabled, and frames pass before it returns,
             // so the button has to pick up the group's state when it is enabled again and not
             // only when the group changes.
             t.button.SetEnabled(false);
             t.world.Tick(3);
             t.panel.GetComponent<Engine::CanvasGroup>()->SetInteractable(false);
             t.world.Tick(3);
             t.button.SetEnabled(true);
         },
         Button::DISABLED_TINT},
        {"moved out from under the group",
         [](ButtonTintsTest& t) { t.button.GetGameObject().SetParent(t.canvasObject); }, Button::NORMAL_TINT},
    };
    for (const TintCase& c : cases) {
        SCOPED_TRACE(c.name);
        world.Tick(5);  // quiet frames: nothing to follow
        c.change(*this);
        // A single frame, so a tint that arrives one frame late fails.
        world.Tick();
        EXPECT_EQ(image.Tint(), c.expected);
    }
}

TEST_F(ButtonTintsTest, ButtonsUnderDifferentGroupsEachFollowTheirOwn) {
    // Rows of buttons made alternately under an open and a closed panel, and
    // one whose own object carries a group that turns interaction off.
    Engine::GameObject& open = NewRect("Open", nullptr, {0, 0, 540, 2400}).GetGameObject();
    Engine::GameObject& closed = NewRect("Closed", nullptr, {540, 0, 540, 2400}).GetGameObject();
    auto& closing = closed.AddComponent<Engine::CanvasGroup>();
    closing.SetInteractable(false);
    std::vector<Button*> inOpen, inClosed;
    for (int i = 0; i < 3; ++i) {
        inOpen.push_back(&NewButton("OpenRow", &open, {0, 100.0f * i, 500, 90}, nullptr));
        inClosed.push_back(&NewButton("ClosedRow", &closed, {0, 100.0f * i, 500, 90}, nullptr));
    }
    Button& ownGroup = NewButton("OwnGroup", &open, {0, 400, 500, 90}, nullptr);
    ownGroup.GetGameObject().AddComponent<Engine::CanvasGroup>().SetInteractable(false);
    auto tint = [](Button& b) { return b.GetGameObject().GetComponent<Engine::Image>()->Tint(); };

    world.Tick();
    for (Button* b : inOpen) EXPECT_EQ(tint(*b), Button::NORMAL_TINT);
    for (Button* b : inClosed) EXPECT_EQ(tint(*b), Button::DISABLED_TINT);
    EXPECT_EQ(tint(ownGroup), Button::DISABLED_TINT);

    // Only the closed panel's group opens, so its three rows change while ownGroup, held back by
    // the group on its own object, stays disabled.
    closing.SetInteractable(true);
    world.Tick();
    for (Button* b : inClosed) EXPECT_EQ(tint(*b), Button::NORMAL_TINT);
    EXPECT_EQ(tint(ownGroup), Button::DISABLED_TINT);
}

}  // namespace
