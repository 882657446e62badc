/*
 * Shows on an image how much of a skill's cool-down is left, worked out anew each frame.
 */
#include "gameplay/cooldown_display.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/exceptions.h"
#include "gameplay/skill_system.h"

void CooldownDisplay::Start() {
    skill = GetGameObject().GetComponentInParent<SkillSystem>();
    if (!skill) throw Engine::NullReferenceException("skill");
}

void CooldownDisplay::Update() {
    if (!skill || !cooldownImage) return;
    float now = static_cast<float>(GetWorld().GetClock().GameTime());
    // With 2 s left of a cooldownTime of 8 the fill is 0.25; once the time is reached the division
    // is skipped.
    float fill = now < skill->nextFireTime ? (skill->nextFireTime - now) / skill->cooldownTime : 0.0f;
    cooldownImage->SetFillAmount(fill);
}
