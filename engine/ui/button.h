#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_event.h"

namespace Engine {

class Graphic;

// A pressable control. A click (press and release on it, no drag) runs
// OnClick's handlers when the button is interactable, it and its canvas
// groups allowing; an error in one is logged and the others still run. The
// target graphic (by default the Graphic on the same object) is tinted:
// normal, pressed, or the disabled look.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    static constexpr Color NORMAL_TINT{1, 1, 1, 1};
    static constexpr Color PRESSED_TINT{0.784f, 0.784f, 0.784f, 1};
    static constexpr Color DISABLED_TINT{0.784f, 0.784f, 0.784f, 0.5f};

    Sink<> OnClick() { return _onClick; }
    // Disconnects every click handler, whoever connected it.
    void RemoveAllListeners() { _onClick.DisconnectAll(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Own flag, the object active and enabled, and the canvas groups above.
    bool IsInteractable() const;

    void SetTargetGraphic(Graphic* graphic);
    Graphic* TargetGraphic() const;

    // Clicks it as a tap would (ignored when not interactable).
    void Press();

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

    std::string TypeName() const override { return "Button"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ButtonTints;
    // The look follows the canvas groups above and anything that retinted
    // the graphic; with none of that changed there is nothing to do.
    void FollowLook(CanvasGroup::InteractionLookup& groups);
    void ApplyTint(CanvasGroup::InteractionLookup* groups = nullptr);

    Signal<> _onClick{HandlerErrors::LogAndContinue};
    Handle<Graphic> _targetGraphic;
    bool _interactable = true;
    bool _pressed = false;
    // The graphic found on the object, and the tree it was found in.
    mutable Handle<Graphic> _foundGraphic;
    mutable uint64_t _foundStructure = 0;
    // What the tint was last worked out from, so frames in which none of it
    // changed leave the tint alone.
    Color _appliedTint;
    uint64_t _tintStructure = 0;
    uint64_t _tintGroups = 0;
    EnabledSlot _tintSlot;  // among the buttons ButtonTints follows
};

}  // namespace Engine
