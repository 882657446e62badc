#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/contact_listener.h"

namespace Engine {
class Collider;
}

namespace Scripts::AD::Admob {

// Sits beside a native ad element, over the same rectangle, with a box
// collider and a frozen rigid body of its own. While covering panels touch
// it (see IsCoveringPanel) the element's collider is off, so taps meant for
// the panel do not reach the advertisement; it is on again once the last
// one has left.
class NativeAdBoxColliderDisabler final : public Engine::Component, public Engine::IContactListener {
public:
    // The element's box collider that this disabler switches.
    Engine::Handle<Engine::Collider> DependentCollider;

    int CountOfDisablers() const { return _countOfDisablers; }
    // Stores the count; the dependent collider is enabled exactly at 0.
    void SetCountOfDisablers(int value);

    // A panel covers the element when its layer is in the settings'
    // NativeDisablerLayer, it has a rectangle, and the root canvas above it
    // sorts at or above the one above the dependent collider.
    bool IsCoveringPanel(const Engine::Collider& other) const;

    void OnContactBegin(Engine::Collider& other) override;
    void OnContactEnd(Engine::Collider& other) override;

    std::string TypeName() const override { return "NativeAdBoxColliderDisabler"; }

protected:
    void Awake() override;
    void Start() override;

private:
    int _countOfDisablers = 0;
};

}  // namespace Scripts::AD::Admob
