#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Button::Awake() { ApplyTint(); }

void Button::LateUpdate() { ApplyTint(); }

void Button::SetInteractable(bool value) {
    _interactable = value;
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
    return GetGameObject().GetComponent<Graphic>();
}

void Button::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (!graphic) return;
    bool enabled = _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
    graphic->SetTint(!enabled ? DISABLED_TINT : (_pressed ? PRESSED_TINT : NORMAL_TINT));
}

void Button::Press() {
    if (!IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

}  // namespace Engine
