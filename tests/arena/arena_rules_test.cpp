#include <gtest/gtest.h>

#include "arena/effect_pad.h"
#include "arena/enemy_strike.h"
#include "arena/speed_reset.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "gameplay/buff_system.h"
#include "gameplay/debuff_system.h"
#include "gameplay/enemy_ai.h"
#include "gameplay/health_system.h"
#include "gameplay/player_controller.h"
#include "gameplay/respawn_system.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;
using Arena::EffectPad;
using Arena::EnemyStrike;

GameObject& Walker(World& world) {
    GameObject& walker = world.CreateObject("Walker");
    walker.AddComponent<SphereCollider>();
    auto& body = walker.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetKinematic(true);
    walker.AddComponent<PlayerController>();
    walker.AddComponent<BuffSystem>();
    walker.AddComponent<DebuffSystem>();
    return walker;
}

GameObject& Pad(World& world, Vector3 at, EffectPad::Effect effect, float multiplier) {
    GameObject& pad = world.CreateObject("Pad");
    pad.GetTransform().SetPosition(at);
    pad.AddComponent<BoxCollider>().SetTrigger(true);
    auto& component = pad.AddComponent<EffectPad>();
    component.effect = effect;
    component.multiplier = multiplier;
    return pad;
}

struct Overlap {
    const char* name;
    EffectPad::Effect first, second;
    float withFirst, withBoth, afterFirstEnds;
    const char* reset;
};
void PrintTo(const Overlap& c, std::ostream* os) { *os << c.name; }

// Each effect restores the speed it saw at its own start, whatever runs
// meanwhile; once neither runs the speed goes back to the base of 5.
class OverlapTest : public ::testing::TestWithParam<Overlap> {};

TEST_P(OverlapTest, EffectsOverlapThenTheSpeedReturnsToBase) {
    const Overlap& c = GetParam();
    TestSupport::TestWorld t;
    LogCapture log;
    GameObject& walker = Walker(t.world);
    walker.AddComponent<Arena::SpeedReset>();
    Pad(t.world, {0, 0, 0}, c.first, c.first == EffectPad::Effect::SpeedBuff ? 2 : 0.5f);
    Pad(t.world, {10, 0, 0}, c.second, c.second == EffectPad::Effect::SpeedBuff ? 2 : 0.5f);
    auto* controller = walker.GetComponent<PlayerController>();
    t.world.Tick();
    EXPECT_EQ(controller->moveSpeed, c.withFirst);
    t.world.Tick(59);
    walker.GetTransform().SetPosition({10, 0, 0});
    t.world.Tick();
    EXPECT_EQ(controller->moveSpeed, c.withBoth);
    t.world.Tick(270);  // the first effect is over, the second runs on
    EXPECT_EQ(controller->moveSpeed, c.afterFirstEnds);
    EXPECT_EQ(log.Count("speed went back"), 0);
    t.world.Tick(60);
    EXPECT_EQ(controller->moveSpeed, 5);
    EXPECT_EQ(log.Count(c.reset), 1);
    // Apart, each effect ends where it began: nothing to reset.
    walker.GetTransform().SetPosition({20, 0, 0});
    t.world.Tick();
    walker.GetTransform().SetPosition({0, 0, 0});
    t.world.Tick(6 * 60);
    EXPECT_EQ(controller->moveSpeed, 5);
    EXPECT_EQ(log.Count("speed went back"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ArenaRules, OverlapTest,
    ::testing::Values(Overlap{"MudDuringBuff", EffectPad::Effect::SpeedBuff, EffectPad::Effect::SpeedDebuff, 10, 5, 5,
                              "Walker's speed went back from 10 to 5."},
                      Overlap{"BuffDuringMud", EffectPad::Effect::SpeedDebuff, EffectPad::Effect::SpeedBuff, 2.5f, 5,
                              5, "Walker's speed went back from 2.5 to 5."}),
    [](const auto& info) { return std::string(info.param.name); });

// Blows every strikeInterval while in range; the blow that would kill sends
// the target to the respawn point with full health instead of destroying it,
// and the chaser leaves the hidden target alone.
TEST(ArenaRulesTest, ChaserKnocksTheTargetOutInsteadOfKillingIt) {
    TestSupport::TestWorld t;
    LogCapture log;
    GameObject& point = t.world.CreateObject("RespawnPoint");
    point.GetTransform().SetPosition({0, 0, -20});
    GameObject& rules = t.world.CreateObject("Rules");
    auto& respawn = rules.AddComponent<RespawnSystem>();
    respawn.respawnPoint = &point;
    respawn.respawnDelay = 2;
    GameObject& player = t.world.CreateObject("Player");
    auto& health = player.AddComponent<HealthSystem>();
    GameObject& enemy = t.world.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({1, 0, 0});
    auto& ai = enemy.AddComponent<EnemyAI>();
    ai.target = &player;
    auto& strike = enemy.AddComponent<EnemyStrike>();
    strike.damage = 30;
    strike.respawn = &respawn;

    t.world.Tick();  // first blow at once
    EXPECT_EQ(health.currentHealth, 70);
    t.world.Tick(59);
    EXPECT_EQ(health.currentHealth, 70);
    t.world.Tick(2 * 60);  // two more blows: 10 left
    EXPECT_EQ(health.currentHealth, 10);
    // The fourth would kill: frame by frame up to it.
    for (int i = 0; i < 90 && log.Count("Player was knocked out by Enemy.") == 0; ++i) t.world.Tick();
    EXPECT_EQ(log.Count("Player has died."), 0);
    EXPECT_EQ(log.Count("Player was knocked out by Enemy."), 1);
    EXPECT_EQ(health.currentHealth, 100);
    EXPECT_FALSE(player.ActiveInHierarchy());
    int attacks = log.Count("Enemy is attacking Player!");
    t.world.Tick();  // the AI runs first in this frame: its target is gone already
    EXPECT_EQ(log.Count("Enemy is attacking Player!"), attacks);
    t.world.Tick(59);
    EXPECT_EQ(log.Count("Enemy is attacking Player!"), attacks);
    EXPECT_FALSE(ai.target);
    t.world.Tick(61);
    EXPECT_TRUE(player.ActiveInHierarchy());
    EXPECT_EQ(player.GetTransform().Position(), Vector3(0, 0, -20));
    t.world.Tick();
    EXPECT_TRUE(ai.target == &player);
}

}  // namespace
