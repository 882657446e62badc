/*
 * Checks that dumpers registered for a component type also run for types derived from it, in the
 * order they were registered. Register adds a typed callback; FieldsOf applies the registry to one
 * component and returns the JSON object the callbacks filled.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/introspection/component_dumpers.h"

namespace {

using namespace Engine;
using nlohmann::json;

// Types of this file alone: the registry is process-wide, so other tests
// never meet these dumpers.
struct Base : Component {
    int level = 3;
    std::string TypeName() const override { return "Base"; }
};
struct Derived : Base {
    std::string TypeName() const override { return "Derived"; }
};
struct Unrelated : Component {
    std::string TypeName() const override { return "Unrelated"; }
};

json FieldsOf(const Component& component) {
    // Starts as an empty object and not as null, so a component without a matching dumper compares
    // equal to json::object().
    json entry = json::object();
    DumpFields fields(&entry);
    ComponentDumpers::Apply(component, fields);
    return entry;
}

TEST(ComponentDumpersTest, EveryMatchingDumperRunsInRegistrationOrder) {
    ComponentDumpers::Register<Base>([](const Base& b, DumpFields& f) {
        f.Set("level", b.level);
        f.Set("order", "base");
    });
    ComponentDumpers::Register<Derived>([](const Derived&, DumpFields& f) {
        f.Set("order", "derived");  // later dumpers overwrite earlier keys
        f.Set("ratio", 0.5);
        f.Set("flags", std::vector<double>{1, 2});
        f.Set("on", true);
    });

    World world;
    GameObject& object = world.CreateObject("Thing");
    EXPECT_EQ(FieldsOf(object.AddComponent<Base>()), (json{{"level", 3}, {"order", "base"}}));
    // Both dumpers match: the one for Base sets level 3 and order "base", then the one for Derived
    // replaces order and adds its own keys.
    EXPECT_EQ(FieldsOf(object.AddComponent<Derived>()),
              (json{{"level", 3}, {"order", "derived"}, {"ratio", 0.5}, {"flags", {1.0, 2.0}}, {"on", true}}));
    EXPECT_EQ(FieldsOf(object.AddComponent<Unrelated>()), json::object());
}

}  // namespace
