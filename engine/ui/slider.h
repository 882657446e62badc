#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_event.h"

namespace Engine {

class RectTransform;

// A value between MinValue and MaxValue (clamped). The fill rect, when set,
// is stretched from the left to the value's fraction (its anchor maximum x),
// so a health bar is a slider with a fill image. Interactable sliders take
// the value from the pointer while pressed or dragged over them.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    float Value() const { return _value; }
    // Clamps, rounds when WholeNumbers, and invokes OnValueChanged on a change.
    void SetValue(float value);
    // Same without notifying.
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }

    void SetFillRect(RectTransform* fill);
    RectTransform* FillRect() const;
    Sink<float> OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    std::string TypeName() const override { return "Slider"; }

private:
    float Clamped(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
    Handle<RectTransform> _fill;
    Signal<float> _onValueChanged{HandlerErrors::LogAndContinue};
};

}  // namespace Engine
