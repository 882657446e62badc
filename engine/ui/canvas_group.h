#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace Engine {

class GameObject;

// Applies to its object's whole subtree: alpha multiplies the drawn alpha of
// every graphic below; with BlocksRaycasts off nothing below catches the
// pointer; with Interactable off no selectable below (button, slider, input
// field) reacts. Nested groups combine (alphas multiply, any "off" wins).
class CanvasGroup final : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) {
        if (_interactable != value) ++_interactionGeneration;
        _interactable = value;
    }
    // Bumped whenever a group's Interactable changes, so that selectables
    // know when to look up their groups again.
    static uint64_t InteractionGeneration() { return _interactionGeneration; }

    // Combined effect of the enabled groups on an object and its parents.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);

    // AllowsInteraction for many objects in a row: what the parent of the
    // last object asked about allows is kept while the tree and the groups'
    // flags stand as they were, so the buttons of a long list, which share
    // their parent, each look at their own object only. For one pass over
    // one world's objects.
    class InteractionLookup {
    public:
        bool AllowsInteraction(const GameObject& object);

    private:
        const GameObject* _parent = nullptr;
        bool _parentAllows = true;
        uint64_t _structure = 0, _generation = 0;
    };

    std::string TypeName() const override { return "CanvasGroup"; }

private:
    float _alpha = 1.0f;
    bool _blocksRaycasts = true;
    bool _interactable = true;
    static inline uint64_t _interactionGeneration = 1;
};

}  // namespace Engine
