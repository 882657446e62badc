#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"

class HealthSystem;

// Shows the health of the HealthSystem on its object or the nearest parent
// that has one on a slider, every frame.
class UIHealthBar : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<Engine::Slider> healthSlider;

    std::string TypeName() const override { return "UIHealthBar"; }

protected:
    // Raises a null-reference error when the slider or the health is missing.
    void Start() override;
    void Update() override;

private:
    Engine::Handle<HealthSystem> healthSystem;
};
