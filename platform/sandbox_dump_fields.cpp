/*
 * Registers one dumper that writes a SandboxCreative's network and format into object dumps; the
 * once flag keeps repeated or concurrent calls from registering it again.
 */
#include "platform/sandbox_dump_fields.h"

#include <mutex>

#include "engine/introspection/component_dumpers.h"
#include "platform/sandbox_creative.h"

namespace Platform {

void RegisterSandboxDumpFields() {
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::ComponentDumpers::Register<SandboxCreative>([](const SandboxCreative& creative, Engine::DumpFields& f) {
            f.Set("network", creative.Network());
            f.Set("format", creative.Format());
        });
    });
}

}  // namespace Platform
