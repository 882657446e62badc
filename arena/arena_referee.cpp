/*
 * Turns reported kills and knock-outs into rewards and points, and decides when the round is won.
 * A kill that does not count for victory schedules SpawnEnemy; one that counts advances a counter
 * that leads to EndGame. The _over flag set there also stops a return that was already scheduled.
 */
#include "arena/arena_referee.h"

#include "arena/bounty.h"
#include "arena/enemy_strike.h"
#include "arena/score_table.h"
#include "arena/skill_key.h"
#include "engine/io/exceptions.h"
#include "engine/schedule/scheduler.h"
#include "gameplay/experience_system.h"
#include "gameplay/game_controller.h"
#include "gameplay/gold_system.h"
#include "gameplay/leaderboard.h"
#include "gameplay/objective.h"
#include "gameplay/pause_menu.h"
#include "gameplay/sound_manager.h"
#include "gameplay/victory_screen.h"

namespace Arena {

// Rewards are paid before the kinds of victim part ways, so a chaser's kill adds gold, experience
// and score too.
void ArenaReferee::ReportKill(Engine::GameObject& victim, const Bounty& bounty) {
    if (player) {
        if (auto* gold = player->GetComponent<GoldSystem>()) gold->AddGold(bounty.gold);
        if (auto* experience = player->GetComponent<ExperienceSystem>()) experience->GainXP(bounty.experience);
    }
    if (GameController::instance) GameController::instance->AddScore(SCORE_PER_KILL);
    if (leaderboard) leaderboard->UpdateLeaderboard(bounty.killer, POINTS_PER_TAKEDOWN);
    if (SoundManager::instance && SoundManager::instance->audioSource && killClip)
        SoundManager::instance->PlaySound(killClip);

    if (!bounty.countsForVictory) {
        Engine::Invoke(*this, [this] { SpawnEnemy(); }, enemyReturnDelay);
        return;
    }
    ++_minionKills;
    // Compares for equality, so with killsToWin at 5 the fifth kill ends the game and a sixth does
    // not end it again.
    if (_minionKills != killsToWin) return;
    if (objective) objective->CompleteObjective();
    EndGame();
}

void ArenaReferee::ReportKnockOut(Engine::GameObject& striker) {
    if (leaderboard) leaderboard->UpdateLeaderboard(striker.Name(), POINTS_PER_TAKEDOWN);
}

void ArenaReferee::EndGame() {
    _over = true;
    if (pauseMenu) pauseMenu->SetEnabled(false);
    if (skillKey) skillKey->SetEnabled(false);
    if (_enemy)
        if (auto* strike = _enemy->GetComponent<EnemyStrike>()) strike->StandDown();
    // The table is refreshed before the screen showing it appears.
    if (scoreTable) scoreTable->Refresh();
    if (victoryScreen) victoryScreen->ShowVictoryScreen();
}

Engine::GameObject* ArenaReferee::SpawnEnemy() {
    // Checked when the delay runs out, not when the return was scheduled.
    if (_over) return nullptr;
    if (!enemyPrefab) throw Engine::ArgumentException("The chaser's template (enemyPrefab) is not set");
    if (!enemyLair) throw Engine::NullReferenceException("enemyLair");
    Engine::Vector3 position = enemyLair->GetTransform().Position();
    Engine::GameObject& enemy = GetWorld().Instantiate(
        enemyPrefab, nullptr, [&](Engine::GameObject& root) { root.GetTransform().SetPosition(position); });
    // Remembered so that EndGame can stand down the latest chaser.
    _enemy = &enemy;
    return &enemy;
}

}  // namespace Arena
