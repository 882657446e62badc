/*
 * Runs a table of cases in which a component listens to signals of objects that outlive it. For
 * each case the test builds a scene in a fresh world, ticks it, destroys the listening component
 * and then fires what it listened to. The build and fire functions share nothing but the world, so
 * fire looks objects up again by the paths that build gave them. Most checks sit inside the fire
 * functions, and each expects that nothing reacted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "demo/demo_controller.h"
#include "demo/demo_scene.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/localisation/localization.h"
#include "engine/runner/launch_config.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "settings/locale_selector.h"
#include "settings/show_hide_window.h"
#include "shell/localized_text.h"
#include "tests/support/test_world.h"

namespace {

Engine::Button& NewButton(Engine::World& world, const std::string& name, Engine::GameObject* parent) {
    auto& object = world.CreateObject(name, parent);
    object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Image>();
    return object.AddComponent<Engine::Button>();
}

// Presses the component directly, with no pointer input involved. The assertion returns from this
// helper alone, so after a wrong path the case records a failure and still goes on.
void Press(Engine::World& world, const std::string& path) {
    Engine::GameObject* object = world.Find(path);
    ASSERT_TRUE(object) << path;
    object->GetComponent<Engine::Button>()->Press();
}

// A component that listens to signals of other objects (buttons, the
// localisation service), and what fires them.
struct OwnerCase {
    const char* name;
    // Builds the scene; returns the listening component.
    std::function<Engine::Component&(Engine::World&)> build;
    // Called once the owner is gone, so it must not look for the listening component, only for the
    // objects around it.
    std::function<void(Engine::World&)> fire;
};

const OwnerCase OWNERS[] = {
    {"LocaleSelector on buttons of other objects and on the service",
     [](Engine::World& world) -> Engine::Component& {
         auto& canvas = world.CreateObject("Canvas");
         canvas.AddComponent<Engine::RectTransform>();
         canvas.AddComponent<Engine::Canvas>();
         std::vector<Engine::Button*> buttons{&NewButton(world, "LanguageButton0", &canvas),
                                              &NewButton(world, "LanguageButton1", &canvas)};
         return world.CreateObject("Selector", &canvas).AddComponent<LocaleSelector>(buttons);
     },
     [](Engine::World& world) {
         Press(world, "Canvas/LanguageButton1");
         Press(world, "Canvas/LanguageButton0");
         auto& localization = world.System<Engine::Localization>();
         EXPECT_EQ(localization.SelectedLocale().code, "en") << "a destroyed selector chose a locale";
         // Comes after the locale check, because this call changes the locale itself; here it
         // serves to fire the service's own signal.
         localization.SetSelectedLocale("ru");
     }},
    {"the demo scene's controller on the scene's buttons",
     [](Engine::World& world) -> Engine::Component& {
         Demo::BuildDemoScene(world, Engine::LaunchConfig{});
         // The controller sits on DemoCanvas, the root of the buttons pressed below. The case
         // therefore works only if the component is destroyed and its object stays.
         return *world.Find("DemoCanvas")->GetComponent<Demo::DemoController>();
     },
     [](Engine::World& world) {
         // Capturing starts after the scene is built, so start-up messages do not count; one entry
         // of any kind during the presses fails the case.
         Engine::LogCapture log;
         for (const char* button : {"DemoButton", "BlockerToggleButton", "DemoList/Content/Row0"})
             Press(world, std::string("DemoCanvas/") + button);
         EXPECT_EQ(log.Entries().size(), 0u) << "a destroyed controller answered";
     }},
    {"ShowHideWindow on a hide button outside its window",
     [](Engine::World& world) -> Engine::Component& {
         auto& canvas = world.CreateObject("Canvas");
         canvas.AddComponent<Engine::Canvas>();
         Engine::Button& hide = NewButton(world, "HideButton", &canvas);
         auto& window = world.CreateObject("Window", &canvas);
         window.AddComponent<Engine::RectTransform>();
         auto& body = world.CreateObject("Body", &window);
         body.AddComponent<Engine::RectTransform>();
         return window.AddComponent<ShowHideWindow>(&body, &hide, 0.25f);
     },
     [](Engine::World& world) {
         Press(world, "Canvas/HideButton");
         // Gives a close begun by the press time to take effect before the window is looked up.
         world.Tick(20);
         EXPECT_TRUE(world.Find("Canvas/Window")) << "a destroyed window's button closed it";
     }},
    {"LocalizedText on the service",
     [](Engine::World& world) -> Engine::Component& {
         auto& label = world.CreateObject("Label");
         label.AddComponent<Engine::RectTransform>();
         label.AddComponent<Engine::Text>();
         return label.AddComponent<LocalizedText>("Settings");
     },
     [](Engine::World& world) {
         Engine::Text* text = world.Find("Label")->GetComponent<Engine::Text>();
         // A marker text: if the locale change still reached the label, it would be replaced and
         // the comparison below would fail.
         text->SetText("kept");
         world.System<Engine::Localization>().SetSelectedLocale("ru");
         EXPECT_EQ(text->GetText(), "kept");
     }},
};

// Each listener's owner is destroyed while what it listened to lives on;
// firing must not reach it (under ASan a handler run on the freed component
// is a heap use after free).
TEST(ListenerOwnersTest, ADestroyedOwnerNoLongerHearsWhatItListenedTo) {
    for (const OwnerCase& c : OWNERS) {
        SCOPED_TRACE(c.name);
        // A new world per case keeps the cases apart: two of them create an object named Canvas,
        // and two leave the locale at "ru".
        TestSupport::TestWorld test;
        Engine::World& world = test.world;
        Engine::Handle<Engine::Component> owner;
        world.BuildScene([&](Engine::World& w) { owner = &c.build(w); });
        world.Tick(2);  // start-up done, every handler connected
        ASSERT_TRUE(owner);
        // Destroys the component, not its game object, which later lookups such as Canvas/Window
        // still need.
        world.Destroy(*owner.Get());
        world.Tick();
        ASSERT_FALSE(owner);
        c.fire(world);
        // Lets work that firing put off run while the world still exists and the case name is in
        // the trace.
        world.Tick();
    }
}

}  // namespace
