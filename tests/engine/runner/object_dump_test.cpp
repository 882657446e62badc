/*
 * Checks the JSON that DumpWorld writes about a world's objects: their order and paths, whether
 * they are active and visible, where they are, and the fields of their components. The tests build
 * a small world, dump it, parse the text and pick objects by index, so the indices depend on the
 * order in which the objects were created. ComponentOf then finds a component by its type name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/introspection/component_dumpers.h"
#include "engine/runner/object_dump.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;
using nlohmann::json;

// A component type of the test's own, whose fields reach the dump through the dumper registered
// below.
struct Counter : Component {
    int value = 7;
    std::string TypeName() const override { return "Counter"; }
};

// Returns a copy. A missing type is recorded as a failure and gives null, on which a field lookup
// gives null again, so a comparison fails without ending the test.
json ComponentOf(const json& object, const std::string& type) {
    for (const json& c : object["components"])
        if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type << " in " << object.dump();
    return {};
}

TEST(ObjectDumpTest, ListsObjectsDepthFirstWithTheirState) {
    TestSupport::TestWorld test;
    World& world = test.world;
    world.GetScreen().SetSize(1000, 2000);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& panel = world.CreateObject("Panel", &canvas);
    auto& rect = panel.AddComponent<RectTransform>();
    // With both anchors and the pivot at the parent's top left, the position is the offset of the
    // panel's own top-left corner, y pointing up.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({300, 200});
    rect.SetAnchoredPosition({50, -100});  // 50 from the left, 100 from the top
    auto& group = panel.AddComponent<CanvasGroup>();
    group.SetAlpha(0.25f);
    group.SetBlocksRaycasts(false);
    auto& image = panel.AddComponent<Image>();
    image.SetSprite(Sprite::FromPicture("pictures/demo/badge.png", 128, 128));
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.5f);
    image.SetColor({1, 0, 0, 1});
    panel.AddComponent<Button>().SetInteractable(false);
    GameObject& label = world.CreateObject("Label", &panel);
    label.AddComponent<RectTransform>();
    label.AddComponent<Text>().SetText("Привет");
    GameObject& slider = world.CreateObject("Slider", &canvas);
    slider.AddComponent<RectTransform>();
    slider.AddComponent<Slider>().SetValue(0.3f);
    GameObject& field = world.CreateObject("Field", &canvas);
    field.AddComponent<RectTransform>();
    field.AddComponent<InputField>().SetText("typed");
    // Switched off, yet still expected in the dump, as inactive.
    field.SetActive(false);
    GameObject& thing = world.CreateObject("Thing");
    thing.GetTransform().SetLocalPosition({1, 2, 3});
    thing.AddComponent<Counter>();
    // Registered for the type rather than for a world, and done before the dump that needs it.
    ComponentDumpers::Register<Counter>([](const Counter& c, DumpFields& f) { f.Set("value", c.value); });
    // Lays the objects out. The first tick is frame 0, which the dump reports.
    world.Tick();

    json dump = json::parse(DumpWorld(world));
    EXPECT_EQ(dump["frame"], 0);
    EXPECT_EQ(dump["timeScale"], 1.0);
    std::vector<std::string> paths;
    for (const json& o : dump["objects"]) paths.push_back(o["path"]);
    // Children follow their parent directly, and siblings keep the order of creation.
    EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Panel", "Canvas/Panel/Label", "Canvas/Slider",
                                               "Canvas/Field", "Thing"}));

    const json& p = dump["objects"][1];
    EXPECT_EQ(p["name"], "Panel");
    EXPECT_EQ(p["active"], true);
    EXPECT_EQ(p["visible"], true);
    // The dumped rect counts from the screen's top left: y is 100, where from the bottom it would
    // be 2000 - 100 - 200 = 1700.
    EXPECT_EQ(p["rect"], json::array({50.0, 100.0, 300.0, 200.0}));
    json img = ComponentOf(p, "Image");
    EXPECT_EQ(img["fill"], 0.5);
    // The sprite goes by its picture's path without the extension.
    EXPECT_EQ(img["sprite"], "pictures/demo/badge");
    EXPECT_EQ(img["color"], json::array({1.0, 0.0, 0.0, 1.0}));
    EXPECT_EQ(ComponentOf(p, "Button")["interactable"], false);
    EXPECT_EQ(ComponentOf(p, "CanvasGroup")["alpha"], 0.25);
    // The dump's own name for what SetBlocksRaycasts sets.
    EXPECT_EQ(ComponentOf(p, "CanvasGroup")["blocksInput"], false);
    EXPECT_EQ(ComponentOf(dump["objects"][2], "Text")["text"], "Привет");
    // 0.3 has no exact float, so it comes back slightly off as a double; 0.25 and 0.5 above are
    // exact and can be compared directly.
    EXPECT_NEAR(ComponentOf(dump["objects"][3], "Slider")["value"].get<double>(), 0.3, 1e-6);
    EXPECT_EQ(dump["objects"][4]["active"], false);
    EXPECT_EQ(ComponentOf(dump["objects"][4], "InputField")["text"], "typed");

    const json& t = dump["objects"][5];
    // Without a RectTransform there is no rect, and the object's position is written instead.
    EXPECT_FALSE(t.contains("rect"));
    EXPECT_EQ(t["position"], json::array({1.0, 2.0, 3.0}));
    EXPECT_EQ(ComponentOf(t, "Counter")["value"], 7);
}

// A label whose laid-out text runs outside its rect says so.
TEST(ObjectDumpTest, TextsReportWhetherTheyOverflowTheirRect) {
    TestSupport::TestWorld test;
    World& world = test.world;
    world.GetScreen().SetSize(1000, 2000);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // The same word in both labels: it fits into 900 but not into 60.
    for (auto [name, width] : {std::pair{"Wide", 900.0f}, std::pair{"Narrow", 60.0f}}) {
        GameObject& label = world.CreateObject(name, &canvas);
        label.AddComponent<RectTransform>().SetSizeDelta({width, 100});
        label.AddComponent<Text>().SetText("Install");
    }
    world.Tick();
    json dump = json::parse(DumpWorld(world));
    // Index 0 is the canvas, so the labels are 1 and 2.
    EXPECT_EQ(ComponentOf(dump["objects"][1], "Text")["overflow"], false);
    EXPECT_EQ(ComponentOf(dump["objects"][2], "Text")["overflow"], true);
}

TEST(ObjectDumpTest, ChildOfInactiveParentIsNotVisible) {
    TestSupport::TestWorld test;
    GameObject& parent = test.world.CreateObject("Parent");
    test.world.CreateObject("Child", &parent);
    parent.SetActive(false);
    // No tick is needed: the child's own flag stays true, while visible also takes its parent into
    // account.
    json dump = json::parse(DumpWorld(test.world));
    EXPECT_EQ(dump["objects"][1]["active"], true);
    EXPECT_EQ(dump["objects"][1]["visible"], false);
}

}  // namespace
