#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Engine {

class World;

// The fields one component adds to its entry in a dump, beside "type".
// Values are written in the order they are set.
class DumpFields {
public:
    explicit DumpFields(void* json) : _json(json) {}
    void Set(const std::string& key, bool value);
    void Set(const std::string& key, int value);
    void Set(const std::string& key, double value);
    void Set(const std::string& key, const std::string& value);
    void Set(const std::string& key, const char* value) { Set(key, std::string(value)); }
    void Set(const std::string& key, const std::vector<double>& values);

private:
    void* _json;  // the entry's nlohmann::json object, kept out of this header
};

// Adds the state of component classes to dumps. The interface components
// (Image, Text, Button, CanvasGroup, Slider, InputField) and the Animator
// (its "state") are known already;
// feature classes register theirs once, before the first dump (the
// composition root is the place):
//   ComponentDumpers::Register<HealthSystem>([](const HealthSystem& h, DumpFields& f) {
//       f.Set("currentHealth", h.CurrentHealth()); });
// Every dumper whose class matches a component runs, in registration order.
class ComponentDumpers {
public:
    using Dumper = std::function<void(const Component&, DumpFields&)>;

    static void Add(Dumper dumper);
    template <class T>
    static void Register(std::function<void(const T&, DumpFields&)> fn) {
        Add([fn = std::move(fn)](const Component& c, DumpFields& f) {
            if (auto* typed = dynamic_cast<const T*>(&c)) fn(*typed, f);
        });
    }
    static void Apply(const Component& component, DumpFields& fields);
};

// The live object tree as JSON (one line):
// {"frame", "time", "gameTime", "timeScale", "objects": [...]}, every live
// object depth first with name, path, active, visible, rect (screen pixels
// from the top-left corner) or position, and its components.
std::string DumpWorld(World& world);

// Writes DumpWorld to a file; false when it cannot be written.
bool WriteWorldDump(World& world, const std::string& path);

}  // namespace Engine
