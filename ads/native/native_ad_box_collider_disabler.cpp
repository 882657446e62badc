/*
 * Counts the covering panels in contact with a native ad element and switches the element's
 * collider by that count. Awake gives the object its box and body, Start sizes the box and sets
 * the count to 0, and the contact callbacks move the count through SetCountOfDisablers, the one
 * place that switches the collider.
 */
#include "ads/native/native_ad_box_collider_disabler.h"

#include "ads/admob/admob_network.h"
#include "ads/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/ui/interface_physics.h"
#include "engine/ui/rect_transform.h"

namespace Scripts::AD::Admob {
namespace {

// The settings' layers of covering panels; none without a first network.
int32_t NativeDisablerLayer() {
    // Read anew for each contact, so a changed setting counts from the next one.
    AdsController* ads = AdsController::Instance();
    AdmobController* admob = ads ? AdmobControllerOf(*ads) : nullptr;
    return admob ? admob->Parameters.NativeDisablerLayer() : Engine::LayerMask::NOTHING;
}

}  // namespace

// The box is added here so that Start can find and size it.
void NativeAdBoxColliderDisabler::Awake() {
    GetGameObject().AddComponent<Engine::BoxCollider>();
    Engine::InterfacePhysics::AddFrozenBody(GetGameObject());
}

void NativeAdBoxColliderDisabler::Start() {
    auto* box = GetGameObject().GetComponent<Engine::BoxCollider>();
    Engine::Collider* dependent = DependentCollider.Get();
    // Without a dependent collider the box is left unfitted, but the count is still set.
    if (box && dependent) {
        // The size of the element's rectangle; the centre follows this
        // object's own pivot, a copy of the element's.
        Engine::Vector2 size = Engine::RectTransform::Of(dependent->GetGameObject()).Size();
        Engine::InterfacePhysics::FitBoxToRect(*box, size, Engine::RectTransform::Of(GetGameObject()).Pivot());
    }
    SetCountOfDisablers(0);
}

// Two panels take the count from 0 to 2, and the collider comes back on only when both have left.
void NativeAdBoxColliderDisabler::SetCountOfDisablers(int value) {
    _countOfDisablers = value;
    if (Engine::Collider* dependent = DependentCollider.Get()) dependent->SetEnabled(value == 0);
}

bool NativeAdBoxColliderDisabler::IsCoveringPanel(const Engine::Collider& other) const {
    const Engine::GameObject& object = other.GetGameObject();
    if (!Engine::LayerMask::Contains(NativeDisablerLayer(), object.Layer())) return false;
    if (!Engine::InterfacePhysics::IsOnRect(object)) return false;
    Engine::Collider* dependent = DependentCollider.Get();
    if (!dependent) return false;
    // Either order may be absent, and then nothing covers. For an element at order 3, panels at 3
    // and 5 cover it and one at 2 does not.
    auto otherOrder = Engine::InterfacePhysics::RootCanvasSortingOrder(other);
    auto ownOrder = Engine::InterfacePhysics::RootCanvasSortingOrder(*dependent);
    // Equal orders cover: the panel may be drawn over the element.
    return otherOrder && ownOrder && *otherOrder >= *ownOrder;
}

void NativeAdBoxColliderDisabler::OnContactBegin(Engine::Collider& other) {
    if (IsCoveringPanel(other)) SetCountOfDisablers(_countOfDisablers + 1);
}

void NativeAdBoxColliderDisabler::OnContactEnd(Engine::Collider& other) {
    if (IsCoveringPanel(other)) SetCountOfDisablers(_countOfDisablers - 1);
}

}  // namespace Scripts::AD::Admob
