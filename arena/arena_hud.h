#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Arena {

// The arena's read-outs: the player's health, gold, level and experience,
// its speed (which the buff and the debuff change) and the game's score,
// every frame. The HUD lives on while the player is hidden waiting to
// respawn, so the health bar shows the health it has meanwhile.
class ArenaHud : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::LateUpdate;

    Engine::Handle<Engine::GameObject> player;
    Engine::Handle<Engine::Slider> healthBar;
    Engine::Handle<Engine::Text> goldText;
    Engine::Handle<Engine::Text> levelText;
    Engine::Handle<Engine::Text> speedText;
    Engine::Handle<Engine::Text> scoreText;

    std::string TypeName() const override { return "ArenaHud"; }

protected:
    // After the frame's blows and heals.
    void LateUpdate() override;
};

}  // namespace Arena
