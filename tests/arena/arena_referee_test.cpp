/*
 * Builds a small arena by hand and checks that a won game stays won. The referee counts kills and
 * ends play, the input gate knows both the referee and the pause menu, and the skill key asks the
 * gate. The test first proves that the chaser is attacking, then wins through another enemy's
 * death, and finally tries each way back into play.
 */
#include <gtest/gtest.h>

#include "arena/arena_input_gate.h"
#include "arena/arena_referee.h"
#include "arena/bounty.h"
#include "arena/enemy_strike.h"
#include "arena/skill_key.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "gameplay/enemy_ai.h"
#include "gameplay/game_controller.h"
#include "gameplay/health_system.h"
#include "gameplay/objective.h"
#include "gameplay/pause_menu.h"
#include "gameplay/skill_system.h"
#include "gameplay/victory_screen.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;

// Key down and key up go into separate ticks, so the key is released when this returns and the
// next call counts as a new press.
void Press(World& world, KeyCode key) {
    world.GetInput().QueueKey(key, true);
    world.Tick();
    world.GetInput().QueueKey(key, false);
    world.Tick();
}

// The winning kill ends play while the chaser is in the middle of its
// attacks: afterwards Escape neither pauses nor resumes (the time scale
// stays 0), the skill key is dead and the chaser announces nothing more.
TEST(ArenaRefereeTest, VictoryEndsPlayForGood) {
    TestSupport::TestWorld t;
    LogCapture log;
    t.world.CreateObject("GameController").AddComponent<GameController>();
    GameObject& panels = t.world.CreateObject("Panels");
    GameObject& pausePanel = t.world.CreateObject("PauseMenuUI", &panels);
    GameObject& victoryPanel = t.world.CreateObject("VictoryScreen", &panels);
    pausePanel.SetActive(false);
    victoryPanel.SetActive(false);

    GameObject& rules = t.world.CreateObject("Arena");
    auto& gate = rules.AddComponent<Arena::ArenaInputGate>();
    auto& pause = rules.AddComponent<PauseMenu>();
    pause.pauseMenuUI = &pausePanel;
    auto& victory = rules.AddComponent<VictoryScreen>();
    victory.victoryScreen = &victoryPanel;
    auto& objective = rules.AddComponent<Objective>();
    auto& referee = rules.AddComponent<Arena::ArenaReferee>();
    referee.objective = &objective;
    referee.victoryScreen = &victory;
    referee.pauseMenu = &pause;
    referee.killsToWin = 1;
    gate.pauseMenu = &pause;
    gate.referee = &referee;

    GameObject& player = t.world.CreateObject("Player");
    player.AddComponent<HealthSystem>();
    auto& skill = player.AddComponent<SkillSystem>();
    auto& key = player.AddComponent<Arena::SkillKey>();
    key.skill = &skill;
    key.gate = &gate;
    referee.skillKey = &key;
    Handle<GameObject> target(&player);
    GameObject& lair = t.world.CreateObject("Lair");
    lair.GetTransform().SetPosition({1, 0, 0});
    referee.enemyLair = &lair;
    referee.enemyPrefab = Prefab{"Enemy", [target](GameObject& root) {
        root.AddComponent<EnemyAI>().target = target;
        // The blows are announced but do no harm, so the player stays a valid target for as long
        // as the test needs.
        root.AddComponent<Arena::EnemyStrike>().damage = 0;
    }};
    referee.SpawnEnemy();
    t.world.Tick(10);
    // Nearly every one of the ten ticks must announce an attack. Without this, the unchanged count
    // at the end would prove nothing.
    ASSERT_GE(log.Count("Enemy is attacking Player!"), 9);

    // The winning kill is a separate minion, reported through its Bounty, so the chaser is still
    // alive when play ends.
    GameObject& minion = t.world.CreateObject("Minion");
    minion.AddComponent<HealthSystem>();
    minion.AddComponent<Arena::Bounty>().referee = &referee;
    t.world.Tick();
    minion.GetComponent<HealthSystem>()->TakeDamage(1000);
    t.world.Tick();
    ASSERT_EQ(log.Count("Victory!"), 1);
    ASSERT_TRUE(referee.IsOver());
    int attacks = log.Count("Enemy is attacking Player!");

    // Two presses, because a working pause menu would pause on the first and resume on the second,
    // setting time running again.
    Press(t.world, KeyCode::Escape);
    Press(t.world, KeyCode::Escape);
    Press(t.world, KeyCode::Q);
    // Also fires the skill directly, so the refusal does not rest on the Q press alone.
    key.Trigger();
    t.world.Tick(60);
    EXPECT_EQ(t.world.GetClock().TimeScale(), 0);
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_FALSE(pausePanel.ActiveSelf());
    EXPECT_TRUE(victoryPanel.ActiveSelf());
    EXPECT_EQ(log.Count("Enemy is attacking Player!"), attacks);
    EXPECT_EQ(log.Count("used a skill"), 0);
    // A chaser due back after the end stays away.
    EXPECT_EQ(referee.SpawnEnemy(), nullptr);
}

}  // namespace
