#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class HealthSystem;

namespace Arena {

// A health bar drawn in the world: the `fill` object (a child box of the
// bar, left-aligned on it) is scaled along x to the part of health left,
// between 0 and 1, every frame.
class WorldHealthBar : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<Engine::GameObject> fill;
    float width = 1;  // the fill's local x scale at full health

    std::string TypeName() const override { return "WorldHealthBar"; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Handle<HealthSystem> _health;
    float _shown = -1;
};

}  // namespace Arena
