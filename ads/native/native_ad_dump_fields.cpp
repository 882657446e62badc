/*
 * Makes the state of the native ad components readable in object dumps. Each registered lambda
 * reads one component type and writes plain values into the dump's fields, leaving the component
 * unchanged.
 */
#include "ads/native/native_ad_dump_fields.h"

#include <mutex>

#include "ads/native/native_ad_box_collider_disabler.h"
#include "ads/native/native_components_container.h"
#include "engine/introspection/component_dumpers.h"
#include "engine/physics/collider.h"

namespace Scripts::AD::Admob {

void RegisterNativeAdDumpFields() {
    static std::once_flag once;
    // If a registration throws, the flag stays unset and the next call runs the whole lambda
    // again.
    std::call_once(once, [] {
        Engine::ComponentDumpers::Register<NativeAdBoxColliderDisabler>(
            [](const NativeAdBoxColliderDisabler& disabler, Engine::DumpFields& f) {
                f.Set("countOfDisablers", disabler.CountOfDisablers());
                Engine::Collider* dependent = disabler.DependentCollider.Get();
                // A disabler with no collider reports false, just like one whose collider is off.
                f.Set("dependentEnabled", dependent && dependent->Enabled());
            });
        Engine::ComponentDumpers::Register<NativeComponentsContainer>(
            [](const NativeComponentsContainer& container, Engine::DumpFields& f) {
                f.Set("filled", container.NativeAd() != nullptr);
            });
    });
}

}  // namespace Scripts::AD::Admob
