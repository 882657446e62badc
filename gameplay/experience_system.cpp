/*
 * Adds experience and turns a reached threshold into a level.
 */
#include "gameplay/experience_system.h"

#include "engine/io/log.h"
#include "gameplay/kit_math.h"

void ExperienceSystem::GainXP(int amount) {
    currentXP = KitMath::WrapAdd(currentXP, amount);
    Engine::Log::Info("Gained " + std::to_string(amount) + " XP. Current XP: " + std::to_string(currentXP) + "/" +
                      std::to_string(xpToNextLevel));
    // Equal is enough: exactly 100 of 100 levels up and leaves 0.
    if (currentXP >= xpToNextLevel) LevelUp();
}

void ExperienceSystem::LevelUp() {
    level = KitMath::WrapAdd(level, 1);
    // Takes off the old threshold before the next line raises it: 130 XP against 100 leaves 30
    // towards 150.
    currentXP = KitMath::WrapSub(currentXP, xpToNextLevel);
    xpToNextLevel = KitMath::WrapAdd(xpToNextLevel, 50);
    Engine::Log::Info("Leveled up! New level: " + std::to_string(level));
}
