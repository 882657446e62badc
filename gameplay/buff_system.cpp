/*
 * Starts one timed speed change at a time, gated by a flag.
 */
#include "gameplay/buff_system.h"

#include "gameplay/speed_effect.h"

void BuffSystem::ApplyBuff(float multiplier) {
    if (isBuffed) return;
    // Set before the routine starts, so a second request in the same frame is refused.
    isBuffed = true;
    Engine::StartRoutine(*this, BuffCoroutine(multiplier));
}

Engine::Routine BuffSystem::BuffCoroutine(float multiplier) {
    return RunSpeedEffect(*this, multiplier, buffDuration, isBuffed, "Buff applied!", "Buff expired!");
}
