/*
 * Keeps a value within a range and shows it through the fill rect's anchors. Setters and pointer
 * input lead to SetValue, which clamps, redraws and then notifies; SetValueWithoutNotify skips the
 * last step.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

float Slider::Clamped(float value) const {
    // NaN fails both comparisons below and would get through the clamp.
    if (std::isnan(value)) value = _min;
    float v = value < _min ? _min : (value > _max ? _max : value);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float value) {
    _min = value;
    // The bound set last wins: a minimum of 5 over a maximum of 1 makes both 5.
    if (_max < _min) _max = _min;
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _max = value;
    if (_min > _max) _min = _max;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    SetValue(_value);
}

void Slider::SetValue(float value) {
    float v = Clamped(value);
    bool changed = v != _value;
    _value = v;
    // Redrawn even for an unchanged value, since a new range moves the fraction: 0.5 falls from a
    // half to a quarter when the maximum goes from 1 to 2.
    UpdateVisuals();
    if (changed) _onValueChanged.Emit(_value);
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamped(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const { return _max == _min ? 0.0f : (_value - _min) / (_max - _min); }

void Slider::SetNormalizedValue(float fraction) { SetValue(_min + (_max - _min) * Clamp01(fraction)); }

void Slider::SetFillRect(RectTransform* fill) {
    _fill = fill;
    UpdateVisuals();
}

RectTransform* Slider::FillRect() const { return _fill.Get(); }

void Slider::UpdateVisuals() {
    RectTransform* fill = _fill.Get();
    if (!fill) return;
    Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
    fill->SetAnchorMin({0, min.y});
    fill->SetAnchorMax({NormalizedValue(), max.y});
}

void Slider::SetFromPointer(Vector2 screen) {
    if (!_interactable || !CanvasGroup::AllowsInteraction(GetGameObject())) return;
    RectTransform* area = nullptr;
    // The fill's anchors are fractions of its parent, so the pointer is measured there too.
    if (RectTransform* fill = _fill.Get()) area = fill->ParentRect();
    if (!area) area = GetGameObject().GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->GetRect();
    if (r.width <= 0) return;
    Vector3 local = area->GetGameObject().GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
    // In a 200 wide area starting at -100, local x 50 gives 0.75.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event.position); }
void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event.position); }

}  // namespace Engine
