/*
 * Looks up the object's HealthSystem on waking and reports a kill on destruction if that health is
 * 0 or less.
 */
#include "arena/bounty.h"

#include "arena/arena_referee.h"
#include "engine/core/game_object.h"
#include "gameplay/health_system.h"

namespace Arena {

void Bounty::Awake() { _health = GetGameObject().GetComponent<HealthSystem>(); }

void Bounty::OnDestroy() {
    if (!_health || _health->currentHealth > 0 || !referee) return;
    referee->ReportKill(GetGameObject(), *this);
}

}  // namespace Arena
