#include "engine/ui/canvas_group.h"

#include <typeinfo>

#include "engine/core/game_object.h"

namespace Engine {
namespace {

// Calls `visit` with each enabled group on the object and its parents until
// it returns false. Buttons ask this for every row of a long list whenever
// the tree changes, so groups are found by exact type, without casts.
template <class Visit>
void ForEachEnabledGroup(const GameObject& object, Visit&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& component : o->Components())
            if (typeid(*component) == typeid(CanvasGroup))
                if (auto* group = static_cast<const CanvasGroup*>(component.get());
                    !group->IsDestroyQueued() && group->Enabled() && !visit(*group))
                    return;
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) { _alpha = Clamp01(alpha); }

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachEnabledGroup(object, [&](const CanvasGroup& g) {
        alpha *= g._alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allows = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& g) { return allows = g._blocksRaycasts; });
    return allows;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allows = true;
    ForEachEnabledGroup(object, [&](const CanvasGroup& g) { return allows = g._interactable; });
    return allows;
}

}  // namespace Engine
