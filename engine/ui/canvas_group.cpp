#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Calls `visit` with each enabled group on the object and its parents until
// it returns false. Buttons ask this for every row of a long list whenever
// the tree changes, so groups are found by exact type, without casts.
template <class Visit>
bool ForEachEnabledGroupOn(const GameObject& object, Visit&& visit) {
    for (const auto& component : object.Components())
        if (const CanvasGroup* group = component->As<CanvasGroup>();
            group && !group->IsDestroyQueued() && group->Enabled() && !visit(*group))
            return false;
    return true;
}

template <class Visit>
void ForEachEnabledGroup(const GameObject& object, Visit&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (!ForEachEnabledGroupOn(*o, visit)) return;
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

bool CanvasGroup::InteractionLookup::AllowsInteraction(const GameObject& object) {
    // Any group that turns interaction off wins: the object's own, then the parent's answer.
    if (!ForEachEnabledGroupOn(object, [](const CanvasGroup& g) { return g._interactable; })) return false;
    const GameObject* parent = object.Parent();
    if (!parent) return true;
    const uint64_t structure = object.GetWorld().StructureVersion();
    if (parent != _parent || structure != _structure || InteractionGeneration() != _generation) {
        _parent = parent;
        _parentAllows = CanvasGroup::AllowsInteraction(*parent);
        _structure = structure;
        _generation = InteractionGeneration();
    }
    return _parentAllows;
}

}  // namespace Engine
