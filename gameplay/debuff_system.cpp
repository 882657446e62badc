/*
 * Starts one timed slow-down at a time, gated by its own flag.
 */
#include "gameplay/debuff_system.h"

#include "gameplay/speed_effect.h"

void DebuffSystem::ApplyDebuff(float multiplier) {
    // A repeat request neither extends nor replaces the running debuff, even with another
    // multiplier.
    if (isDebuffed) return;
    isDebuffed = true;
    Engine::StartRoutine(*this, DebuffCoroutine(multiplier));
}

Engine::Routine DebuffSystem::DebuffCoroutine(float multiplier) {
    return RunSpeedEffect(*this, multiplier, debuffDuration, isDebuffed, "Debuff applied!", "Debuff expired!");
}
