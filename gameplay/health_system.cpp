/*
 * Applies damage and healing to one counter that starts full, and removes the object when damage
 * empties it.
 */
#include "gameplay/health_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "gameplay/kit_math.h"

void HealthSystem::Start() { currentHealth = maxHealth; }

void HealthSystem::TakeDamage(int damage) {
    currentHealth = KitMath::WrapSub(currentHealth, damage);
    if (currentHealth <= 0) Die();
}

// With a maximum of 100, healing 30 at 90 gives 100, not 120.
void HealthSystem::Heal(int amount) { currentHealth = std::min(maxHealth, KitMath::WrapAdd(currentHealth, amount)); }

void HealthSystem::Die() {
    Engine::Log::Info(GetGameObject().Name() + " has died.");
    GetWorld().Destroy(GetGameObject());
}
