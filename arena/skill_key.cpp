/*
 * Turns a key press or a Trigger call into an area hit around the caster. Trigger asks the
 * SkillSystem for a use and calls Blast if it was granted. Blast first gathers the distinct
 * HealthSystems in range, then damages them and marks the killer on bounties, and last starts the
 * animation and the sound.
 */
#include "arena/skill_key.h"

#include <algorithm>
#include <vector>

#include "arena/arena_input_gate.h"
#include "arena/bounty.h"
#include "arena/player_look.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "engine/io/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "gameplay/animation_controller.h"
#include "gameplay/health_system.h"
#include "gameplay/skill_system.h"
#include "gameplay/sound_manager.h"

namespace Arena {

void SkillKey::Update() {
    if (GetWorld().GetInput().GetKeyDown(Engine::KeyCode::Q)) Trigger();
}

void SkillKey::Trigger() {
    if (!IsActiveAndEnabled() || (gate && !gate->AllowsGameplay())) return;
    // The skill is required, while the gate, the animation and the clip may be left unset.
    if (!skill) throw Engine::NullReferenceException("skill");
    // UseSkill moves nextFireTime only when the use goes through.
    float before = skill->nextFireTime;
    skill->UseSkill();
    if (skill->nextFireTime != before) Blast();
}

void SkillKey::Blast() {
    Engine::GameObject& self = GetGameObject();
    std::vector<Engine::Handle<HealthSystem>> struck;
    auto& physics = GetWorld().System<Engine::Physics>();
    for (Engine::Collider* collider : physics.OverlapSphere(GetTransform().Position(), blastRadius)) {
        HealthSystem* health = collider->GetGameObject().GetComponentInParent<HealthSystem>();
        // The search climbs to parents, so a collider on a child of the caster can lead back to
        // the caster, which must not hit itself.
        if (!health || &health->GetGameObject() == &self) continue;
        // An object with several colliders in range is listed once; otherwise two colliders at 50
        // damage would cost it 100.
        if (std::find(struck.begin(), struck.end(), Engine::Handle<HealthSystem>(health)) != struck.end()) continue;
        struck.emplace_back(health);
    }
    Engine::Log::Info("The shockwave hit " + std::to_string(struck.size()) +
                      (struck.size() == 1 ? " target." : " targets."));
    for (auto& health : struck) {
        if (!health) continue;
        health->TakeDamage(blastDamage);
        // Its destruction waits for the end of the frame, and the bounty with it.
        if (health && health->currentHealth <= 0)
            if (auto* bounty = health->GetGameObject().GetComponent<Bounty>()) bounty->killer = self.Name();
    }
    if (animation) animation->PlayAnimation(PlayerLook::CAST);
    // The sound is optional: without a manager, its audio source or a clip, the blast has already
    // done its work and stays silent.
    if (SoundManager::instance && SoundManager::instance->audioSource && blastClip)
        SoundManager::instance->PlaySound(blastClip);
}

}  // namespace Arena
