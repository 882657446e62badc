/*
 * Drives a looping progress bar: Update reads the fill amount back from the image, so the image
 * itself holds the progress.
 */
#include "demo/demo_fill_bar.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Demo {

void DemoFillBar::SetParts(Engine::Image* fill, Engine::Text* percent) {
    _fill = fill;
    _percent = percent;
}

void DemoFillBar::Update() {
    if (!_fill) return;
    float amount = _fill->FillAmount() + Engine::Time::DeltaTime() / FILL_SECONDS;
    // The overshoot is dropped: a step from 0.998 to 1.002 gives 0, not 0.002.
    if (amount > 1.0f) amount = 0;
    _fill->SetFillAmount(amount);
    if (_percent) _percent->SetText(std::to_string(static_cast<int>(std::floor(amount * 100))) + "%");
}

}  // namespace Demo
