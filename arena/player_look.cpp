/*
 * Chooses the player's animation state from its movement since the last frame and fits the aura
 * disc to it. LateUpdate measures the step, asks for a run or idle state unless a cast is still
 * playing, then hands Show the state the animator reports. Show resizes the disc on each frame of
 * a cast, but sets visibility, colour and run size only when the state changes.
 */
#include "arena/player_look.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/world_render/mesh_renderer.h"
#include "gameplay/animation_controller.h"

namespace Arena {
namespace {

constexpr float AURA_HEIGHT = 0.02f;
constexpr float RUN_DIAMETER = 1.5f;
constexpr float CAST_START_DIAMETER = 1;

}  // namespace

// Coming back (a respawn) is a jump, not a run.
void PlayerLook::OnEnable() { _last = GetTransform().Position(); }

void PlayerLook::LateUpdate() {
    // A frame without game time would measure no movement and turn a run into an idle, so it
    // leaves _last and the state untouched.
    if (!animator || GetWorld().GetClock().DeltaTime() <= 0) return;
    Engine::Vector3 position = GetTransform().Position();
    bool moved = Engine::Vector3::Distance(position, _last) > 0.0001f;
    _last = position;
    const std::string& state = animator->CurrentStateName();
    if (state != CAST || animator->NormalizedTime() >= 1) {
        const std::string& wanted = moved ? RUN : IDLE;
        if (state != wanted && animation) animation->PlayAnimation(wanted);
    }
    Show(animator->CurrentStateName());
}

void PlayerLook::Show(const std::string& state) {
    if (!aura) return;
    Engine::GameObject& disc = *aura;
    // The disc is in the player's local space: undo the player's own scale.
    Engine::Vector3 owner = GetTransform().LocalScale();
    auto size = [&](float diameter) {
        disc.GetTransform().SetLocalScale({diameter / owner.x, AURA_HEIGHT / owner.y, diameter / owner.z});
    };
    if (state == CAST) {
        float t = std::min(animator->NormalizedTime(), 1.0f);
        // With a radius of 3 the diameter starts at 1, is 3.5 halfway through the cast and ends at
        // 6.
        size(CAST_START_DIAMETER + (2 * castRadius - CAST_START_DIAMETER) * t);
    }
    if (state == _shown) return;
    _shown = state;
    disc.SetActive(state != IDLE);
    auto* renderer = disc.GetComponent<Engine::MeshRenderer>();
    if (state == RUN) {
        size(RUN_DIAMETER);
        if (renderer) renderer->GetMaterial().color = Engine::Color::Rgb(150, 170, 120);
    } else if (state == CAST) {
        if (renderer) renderer->GetMaterial().color = Engine::Color::Rgb(255, 236, 150);
    }
}

}  // namespace Arena
