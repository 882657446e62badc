/*
 * Keeps a process-wide list of dumpers; Add appends to it and Apply runs them all over one
 * component.
 */
#include "engine/introspection/component_dumpers.h"

#include <vector>

namespace Engine {
namespace {

std::vector<ComponentDumpers::Dumper>& Dumpers() {
    // A function static, so it exists even when Add runs during static initialisation.
    static std::vector<ComponentDumpers::Dumper> dumpers;
    return dumpers;
}

}  // namespace

void ComponentDumpers::Add(Dumper dumper) { Dumpers().push_back(std::move(dumper)); }

void ComponentDumpers::Apply(const Component& component, DumpFields& fields) {
    for (auto& dumper : Dumpers()) dumper(component, fields);
}

}  // namespace Engine
