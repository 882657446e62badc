#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

class AnimationController;

namespace Arena {

// Picks the player's animation state and shows it. "Cast" (played by the
// skill) runs to its end; otherwise the state is "Run" while the object
// moves and "Idle" while it stands. Nothing is decided while game time
// stands still. The look: a disc under the player, hidden when idle, a
// small dust ring when running, and the shockwave spreading out to
// `castRadius` over the cast.
class PlayerLook : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::LateUpdate;

    static inline const std::string IDLE = "Idle";
    static inline const std::string RUN = "Run";
    static inline const std::string CAST = "Cast";

    Engine::Handle<AnimationController> animation;
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::GameObject> aura;  // a flat disc, a child of the player
    float castRadius = 3;

    std::string TypeName() const override { return "PlayerLook"; }

protected:
    void OnEnable() override;
    // After the frame's movement.
    void LateUpdate() override;

private:
    void Show(const std::string& state);

    Engine::Vector3 _last;
    std::string _shown;
};

}  // namespace Arena
