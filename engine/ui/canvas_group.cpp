#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled()) alpha *= g->_alpha;
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->_blocksRaycasts) return false;
    return true;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->_interactable) return false;
    return true;
}

}  // namespace Engine
