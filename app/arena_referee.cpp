/*
 * Turns a reported death into rewards for the player, then into either a delayed replacement or
 * progress towards victory. The enemy template and the lair must be set before the first spawn,
 * while a missing player, score keeper or sound is skipped.
 */
#include "app/arena_referee.h"

#include "app/arena_bounty.h"
#include "engine/io/exceptions.h"
#include "engine/schedule/scheduler.h"
#include "gameplay/experience_system.h"
#include "gameplay/game_controller.h"
#include "gameplay/gold_system.h"
#include "gameplay/objective.h"
#include "gameplay/sound_manager.h"
#include "gameplay/victory_screen.h"

namespace App {

void ArenaReferee::ReportKill(Engine::GameObject& victim, const Bounty& bounty) {
    if (player) {
        if (auto* gold = player->GetComponent<GoldSystem>()) gold->AddGold(bounty.gold);
        if (auto* experience = player->GetComponent<ExperienceSystem>()) experience->GainXP(bounty.experience);
    }
    if (GameController::instance) GameController::instance->AddScore(SCORE_PER_KILL);
    if (SoundManager::instance && SoundManager::instance->audioSource && killClip)
        SoundManager::instance->PlaySound(killClip);

    // Returning here keeps the chaser out of the minion count.
    if (!bounty.countsForVictory) {
        Engine::Invoke(*this, [this] { SpawnEnemy(); }, enemyReturnDelay);
        return;
    }
    ++_minionKills;
    // Testing for equality makes victory fire once: with killsToWin at 5, the fifth kill passes
    // and the sixth returns.
    if (_minionKills != killsToWin) return;
    if (objective) objective->CompleteObjective();
    if (victoryScreen) victoryScreen->ShowVictoryScreen();
}

Engine::GameObject& ArenaReferee::SpawnEnemy() {
    if (!enemyPrefab) throw Engine::ArgumentException("The chaser's template (enemyPrefab) is not set");
    if (!enemyLair) throw Engine::NullReferenceException("enemyLair");
    // Read at spawn time, so a moved lair moves the next chaser.
    Engine::Vector3 position = enemyLair->GetTransform().Position();
    return GetWorld().Instantiate(enemyPrefab, nullptr,
                                  [&](Engine::GameObject& root) { root.GetTransform().SetPosition(position); });
}

}  // namespace App
