/*
 * Runs the skill and re-arms its cool-down, or logs a refusal.
 */
#include "gameplay/skill_system.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"

void SkillSystem::UseSkill() {
    float now = static_cast<float>(GetWorld().GetClock().GameTime());
    // A use at 12 s with the default cool-down sets 17, and a call at exactly 17 is refused.
    if (now > nextFireTime) {
        ActivateSkill();
        nextFireTime = now + cooldownTime;
    } else {
        Engine::Log::Info("Skill is on cooldown.");
    }
}

void SkillSystem::ActivateSkill() { Engine::Log::Info(GetGameObject().Name() + " used a skill!"); }
