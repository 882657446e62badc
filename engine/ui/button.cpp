/*
 * Tints a pressable control and emits its click signal. Setters and pointer events change the
 * stored state and then call ApplyTint, which picks the colour and records the structure version,
 * group generation and tint it used. FollowLook compares those records with the present state and
 * retints only on a difference. The button is registered with ButtonTints while enabled.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button_tints.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Button::Awake() { ApplyTint(); }

void Button::OnEnable() { GetWorld().System<ButtonTints>().Add(*this); }

void Button::OnDisable() {
    if (auto* tints = GetWorld().FindSystem<ButtonTints>()) tints->Remove(*this);
}

void Button::FollowLook(CanvasGroup::InteractionLookup& groups) {
    Graphic* graphic = TargetGraphic();
    if (graphic && _tintStructure == GetWorld().StructureVersion() &&
        _tintGroups == CanvasGroup::InteractionGeneration() && graphic->Tint() == _appliedTint)
        return;
    ApplyTint(&groups);
}

void Button::SetInteractable(bool value) {
    _interactable = value;
    // Forgets a press under way, so making it interactable again before the release shows the
    // normal tint.
    if (!value) _pressed = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Button::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    ApplyTint();
}

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = _targetGraphic.Get()) return g;
    // Components are added at the end, so the first graphic on the object
    // stays the first while it lives: look again only once it goes.
    if (Graphic* found = _foundGraphic.Get(); found && !found->IsDestroyQueued()) return found;
    uint64_t structure = GetWorld().StructureVersion();
    // Searches once per structure version, even when nothing was found, so an object without a
    // graphic is not searched on each call.
    if (_foundStructure != structure) {
        _foundGraphic = GetGameObject().GetComponent<Graphic>();
        _foundStructure = structure;
    }
    return _foundGraphic.Get();
}

void Button::ApplyTint(CanvasGroup::InteractionLookup* groups) {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    _tintStructure = GetWorld().StructureVersion();
    _tintGroups = CanvasGroup::InteractionGeneration();
    const GameObject& object = GetGameObject();
    // Unlike IsInteractable, this leaves IsActiveAndEnabled out. The disabled look takes
    // precedence over the pressed one.
    bool enabled = _interactable && (groups ? groups->AllowsInteraction(object) : CanvasGroup::AllowsInteraction(object));
    _appliedTint = !enabled ? DISABLED_TINT : (_pressed ? PRESSED_TINT : NORMAL_TINT);
    graphic->SetTint(_appliedTint);
}

void Button::Press() {
    if (!IsInteractable()) return;
    _onClick.Emit();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    // Cleared without an interactable check, so a button blocked during a press does not stay
    // pressed.
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace Engine
