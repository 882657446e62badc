#include "app/arena_bounty.h"

#include "app/arena_referee.h"
#include "engine/core/game_object.h"
#include "gameplay/health_system.h"

namespace App {

void Bounty::Awake() { _health = GetGameObject().GetComponent<HealthSystem>(); }

void Bounty::OnDestroy() {
    if (!_health || _health->currentHealth > 0 || !referee) return;
    referee->ReportKill(GetGameObject(), *this);
}

}  // namespace App
