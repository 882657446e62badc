/*
 * Paces the chaser's hits by game time and switches the AI's target on and off. Start keeps the
 * AI's first target as the quarry, so that target must be set before Start runs. Update clears the
 * AI's target while the quarry is inactive, gives it back afterwards, and calls Strike when range
 * and time allow.
 */
#include "arena/enemy_strike.h"

#include "arena/arena_referee.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "gameplay/enemy_ai.h"
#include "gameplay/health_system.h"
#include "gameplay/respawn_system.h"

namespace Arena {

void EnemyStrike::Start() {
    _ai = GetGameObject().GetComponent<EnemyAI>();
    if (_ai) _quarry = _ai->target;
}

void EnemyStrike::Update() {
    if (!_ai || !_quarry) return;
    Engine::GameObject& quarry = *_quarry;
    if (!quarry.ActiveInHierarchy()) {
        _ai->target = nullptr;
        return;
    }
    _ai->target = &quarry;
    float distance = Engine::Vector3::Distance(GetTransform().Position(), quarry.GetTransform().Position());
    double now = GetWorld().GetClock().GameTime();
    if (distance > _ai->attackRange || now < _nextStrike) return;
    // Counted from this blow, so time spent out of range is not made up with a burst: a blow at
    // 10.4 with an interval of 1 allows the next at 11.4.
    _nextStrike = now + strikeInterval;
    Strike(quarry);
}

void EnemyStrike::Strike(Engine::GameObject& target) {
    auto* health = target.GetComponent<HealthSystem>();
    if (!health) return;
    // With 20 damage, a target at 21 health takes a plain hit and one at 20 is knocked out.
    // Without a respawn system the blow always lands as damage.
    if (health->currentHealth - damage > 0 || !respawn) {
        health->TakeDamage(damage);
        return;
    }
    Engine::Log::Info(target.Name() + " was knocked out by " + GetGameObject().Name() + ".");
    // The AI runs before this in the next frame: it must not see the target.
    _ai->target = nullptr;
    health->Heal(health->maxHealth);
    respawn->Respawn(target);
    if (referee) referee->ReportKnockOut(GetGameObject());
}

void EnemyStrike::StandDown() {
    if (_ai) _ai->target = nullptr;
    SetEnabled(false);
}

}  // namespace Arena
