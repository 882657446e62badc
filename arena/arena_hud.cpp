/*
 * Copies the player's stats and the global score into the interface's widgets after each frame's
 * updates.
 */
#include "arena/arena_hud.h"

#include <fmt/format.h>

#include "gameplay/experience_system.h"
#include "gameplay/game_controller.h"
#include "gameplay/gold_system.h"
#include "gameplay/health_system.h"
#include "gameplay/player_controller.h"

namespace Arena {
namespace {

// An unset label is skipped, and a label that already holds this string is left alone.
void Show(const Engine::Handle<Engine::Text>& label, const std::string& text) {
    if (label && label->GetText() != text) label->SetText(text);
}

}  // namespace

void ArenaHud::LateUpdate() {
    if (player) {
        if (auto* health = player->GetComponent<HealthSystem>(); health && healthBar) {
            // The maximum goes in first, so that the new value is set against the current range.
            healthBar->SetMaxValue(static_cast<float>(health->maxHealth));
            healthBar->SetValue(static_cast<float>(health->currentHealth));
        }
        if (auto* gold = player->GetComponent<GoldSystem>()) Show(goldText, fmt::format("Gold: {}", gold->gold));
        if (auto* xp = player->GetComponent<ExperienceSystem>())
            Show(levelText, fmt::format("Level {}  XP {}/{}", xp->level, xp->currentXP, xp->xpToNextLevel));
        if (auto* controller = player->GetComponent<PlayerController>())
            Show(speedText, fmt::format("Speed {:.1f}", controller->moveSpeed));
    }
    // Stands outside the player check: the score shows without a player, and reads 0 while no
    // GameController exists.
    Show(scoreText, fmt::format("Score: {}", GameController::instance ? GameController::instance->score : 0));
}

}  // namespace Arena
