// Buttons follow what their look depends on at the end of the frame in which
// it changed, also after many quiet frames in which nobody looked at them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using Engine::Button;
using Engine::Color;

struct ButtonTintsTest : UiTest::UiFixture {
    Engine::GameObject& panel = NewRect("Panel", nullptr, {0, 0, 1080, 2400}).GetGameObject();
    Button& button = NewButton("Button", &panel, {0, 0, 400, 400}, nullptr);
    Engine::Image& image = *button.GetGameObject().GetComponent<Engine::Image>();
};

struct TintCase {
    const char* name;
    std::function<void(ButtonTintsTest&)> change;
    Color expected;
};

TEST_F(ButtonTintsTest, QuietButtonsFollowTheFramesChanges) {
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
        world.Tick();
        EXPECT_EQ(image.Tint(), c.expected);
    }
}

}  // namespace
