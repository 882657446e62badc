/*
 * Buys items for a player in a test world and compares health, blast damage, cooldown and gold
 * afterwards, then checks how names and scores become the text of a table. The fixture wires shop,
 * player and skill key together and ticks once, so a purchase test only has to set its gold first.
 * The table cases need no world, since they pass their lists straight to a static function.
 */
#include <gtest/gtest.h>

#include "arena/arena_shop.h"
#include "arena/score_table.h"
#include "arena/skill_key.h"
#include "engine/core/game_object.h"
#include "engine/io/log.h"
#include "gameplay/gold_system.h"
#include "gameplay/health_system.h"
#include "gameplay/item_shop.h"
#include "gameplay/skill_system.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;
using Arena::ArenaShop;

struct Shopping : ::testing::Test {
    // The world must be declared first: the references below are created from it in declaration
    // order, and `shop` joins the object that `items` made.
    TestSupport::TestWorld t;
    LogCapture log;
    GameObject& player = t.world.CreateObject("Player");
    HealthSystem& health = player.AddComponent<HealthSystem>();
    GoldSystem& gold = player.AddComponent<GoldSystem>();
    SkillSystem& skill = player.AddComponent<SkillSystem>();
    Arena::SkillKey& key = player.AddComponent<Arena::SkillKey>();
    ItemShop& items = t.world.CreateObject("Shop").AddComponent<ItemShop>();
    ArenaShop& shop = items.GetGameObject().AddComponent<ArenaShop>();

    Shopping() {
        items.items = {"Potion", "Power Gem", "Quick Rune"};
        items.prices = {30, 60, 90};
        shop.shop = &items;
        shop.player = &player;
        shop.skillKey = &key;
        t.world.Tick();  // health starts full
    }
};

// Every purchase that goes through works on the player at once; one the
// gold cannot pay changes nothing but the gold system's refusal line.
TEST_F(Shopping, ItemsWorkOnlyWhenPaidFor) {
    gold.gold = 200;
    health.TakeDamage(70);
    shop.Buy(ArenaShop::POTION);
    EXPECT_EQ(health.currentHealth, 80);
    shop.Buy(ArenaShop::GEM);
    EXPECT_EQ(key.blastDamage, 75);
    shop.Buy(ArenaShop::RUNE);
    EXPECT_EQ(skill.cooldownTime, 4);
    EXPECT_EQ(gold.gold, 20);
    // Only 20 gold is left here (200 - 30 - 60 - 90), less than either price.
    shop.Buy(ArenaShop::RUNE);
    shop.Buy(ArenaShop::GEM);
    EXPECT_EQ(log.Count("Not enough gold to buy this item."), 2);
    EXPECT_EQ(skill.cooldownTime, 4);
    EXPECT_EQ(key.blastDamage, 75);
    EXPECT_EQ(gold.gold, 20);
    shop.Buy(7);
    EXPECT_EQ(log.Count("Invalid item index."), 1);
}

// Six runes cost exactly the 540 gold given, so a balance of zero shows that each one is charged,
// whatever the cooldown limit does.
TEST_F(Shopping, RunesStopAtTheShortestCooldown) {
    gold.gold = 90 * 6;
    for (int i = 0; i < 6; ++i) shop.Buy(ArenaShop::RUNE);
    EXPECT_EQ(skill.cooldownTime, ArenaShop::MIN_COOLDOWN);
    EXPECT_EQ(gold.gold, 0);
}

struct TableCase {
    const char* name;
    std::vector<std::string> players;
    std::vector<int> scores;
    const char* text;
};
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class ScoreTableFormat : public ::testing::TestWithParam<TableCase> {};

TEST_P(ScoreTableFormat, HighestFirstTiesInLeaderboardOrder) {
    EXPECT_EQ(Arena::ScoreTable::Format(GetParam().players, GetParam().scores), GetParam().text);
}

// A player without a score at the same position is left out, as Tower is in MissingScores. Line
// breaks stand between rows, with none after the last.
INSTANTIATE_TEST_SUITE_P(
    ArenaRules, ScoreTableFormat,
    ::testing::Values(TableCase{"Sorted", {"Player", "Tower", "Enemy"}, {20, 70, 10}, "Tower  70\nPlayer  20\nEnemy  10"},
                      TableCase{"Ties", {"Player", "Tower", "Enemy"}, {0, 10, 0}, "Tower  10\nPlayer  0\nEnemy  0"},
                      TableCase{"MissingScores", {"Player", "Tower"}, {5}, "Player  5"},
                      TableCase{"Empty", {}, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
