#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/introspection/dump_fields.h"

namespace Engine {

// Adds the state of component classes to dumps. The interface components
// (Image, Text, Button, CanvasGroup, Slider, InputField) and the Animator
// (its "state") are known to the dump already; feature classes register
// theirs once, before the first dump (the composition root is the place):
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

}  // namespace Engine
