/*
 * Keeps each AddOverlay on the world's input matched by one RemoveOverlay through _registered,
 * however often the hooks run, and lets Escape run the back action of the topmost active overlay
 * alone.
 */
#include "engine/ui/input_overlay.h"

#include "engine/core/world.h"
#include "engine/ui/ui_tree.h"

namespace Engine {

InputOverlay* InputOverlay::Holding(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        if (auto* overlay = o->GetComponent<InputOverlay>(); overlay && overlay->IsActiveAndEnabled()) return overlay;
    return nullptr;
}

void InputOverlay::OnEnable() {
    if (_registered) return;
    _registered = true;
    GetWorld().GetInput().AddOverlay();
}

void InputOverlay::OnDisable() {
    if (!_registered) return;
    _registered = false;
    GetWorld().GetInput().RemoveOverlay();
}

void InputOverlay::Update() {
    // The key test comes first, so the search through the world's overlays in IsTopmost runs just
    // in frames where Escape went down.
    if (!GetWorld().GetInput().OverlayFrame().GetKeyDown(KeyCode::Escape) || !IsTopmost()) return;
    if (_backAction) _backAction();
}

bool InputOverlay::IsTopmost() {
    std::vector<GameObject*> overlays;
    for (InputOverlay* overlay : GetWorld().FindObjectsOfType<InputOverlay>(false))
        if (overlay->IsActiveAndEnabled()) overlays.push_back(&overlay->GetGameObject());
    return UiTree::TopmostOf(GetWorld(), overlays) == &GetGameObject();
}

}  // namespace Engine
