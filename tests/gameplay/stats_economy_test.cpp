/*
 * Checks the number-keeping and interface components: health, experience, gold, shop, leaderboard,
 * score, victory, teams and chat. Most tests call a component directly and compare its public
 * fields with the exact log lines; a frame is run where start-up, per-frame copying, destruction
 * or a scene load has to take effect. The health and shop rules are tables of cases fed through
 * one test body. Tests around the game controller also share its static instance, which their
 * fixture clears before and after each test.
 */
#include <climits>

#include "engine/io/exceptions.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world_render/mesh_renderer.h"
#include "gameplay/chat_system.h"
#include "gameplay/experience_system.h"
#include "gameplay/game_controller.h"
#include "gameplay/gold_system.h"
#include "gameplay/health_system.h"
#include "gameplay/item_shop.h"
#include "gameplay/leaderboard.h"
#include "gameplay/objective.h"
#include "gameplay/team_manager.h"
#include "gameplay/ui_health_bar.h"
#include "gameplay/victory_screen.h"
#include "tests/gameplay/kit_fixture.h"

using Engine::GameObject;

namespace {

// ---- Health ----

struct HealthCase {
    const char* name;
    int start;
    // Applied even when 0, so a case that tests healing alone still passes through TakeDamage
    // first.
    int damage;  // applied first, through TakeDamage
    int heal;    // then through Heal, unless 0
    int expected;
    // Stands for two effects that go together: the death line in the log and the object's removal
    // by the next frame.
    bool dies;
};
// Makes GoogleTest print the case name instead of the raw bytes of the struct.
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class HealthCases : public KitTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthCases, DamageAndHealFollowTheRules) {
    const HealthCase& c = GetParam();
    GameObject& hero = Object("Hero");
    auto& health = hero.AddComponent<HealthSystem>();
    world.Tick();
    ASSERT_EQ(health.currentHealth, 100);
    // Written after the first frame, because start-up fills the current health from the maximum
    // and would overwrite an earlier value.
    health.currentHealth = c.start;
    health.TakeDamage(c.damage);
    if (c.heal != 0) health.Heal(c.heal);
    EXPECT_EQ(health.currentHealth, c.expected);
    EXPECT_EQ(TakeInfo(), c.dies ? Lines{"Hero has died."} : Lines{});
    // Destruction takes effect with this frame. Until then the dead object still exists and
    // accepts calls, which is how a case can heal it after its death.
    world.Tick();
    EXPECT_EQ(world.Find("Hero") == nullptr, c.dies);
}

// Damage has no upper clamp, so 100 - (-50) = 150, while Heal caps at the maximum and thus turns
// 150 + 10 into 100. In the dead case 10 - 30 = -20 triggers the death and the heal to -15 does
// not undo it. In the wrapping case INT_MIN + 5 - 10 lands on INT_MAX - 4, which is positive, so
// no death is logged.
INSTANTIATE_TEST_SUITE_P(
    Kit, HealthCases,
    ::testing::Values(HealthCase{"ExactlyZeroKills", 100, 100, 0, 0, true},
                      HealthCase{"OneLeftLives", 100, 99, 0, 1, false},
                      HealthCase{"HealStopsAtMax", 50, 0, 80, 100, false},
                      HealthCase{"NegativeDamageRaisesPastMax", 100, -50, 0, 150, false},
                      HealthCase{"HealCutsAnOverfullHealthToMax", 150, 0, 10, 100, false},
                      HealthCase{"DeadStaysDeadAfterHeal", 10, 30, 5, -15, true},
                      // 32-bit arithmetic wraps instead of clamping: far below
                      // zero, a hit wraps to a large positive health.
                      HealthCase{"WrapsAroundWithoutClamping", INT_MIN + 5, 10, 0, INT_MAX - 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, EveryHitBeforeTheEndOfTheFrameOfDeathLogsTheDeathAgain) {
    auto& health = Object("Minion").AddComponent<HealthSystem>();
    world.Tick();
    health.TakeDamage(100);
    // Health goes from 0 to -5 here. The death check looks at the value after the hit and keeps no
    // memory of an earlier death.
    health.TakeDamage(5);
    EXPECT_EQ(TakeInfo(), (Lines{"Minion has died.", "Minion has died."}));
    world.Tick();
    EXPECT_EQ(world.Find("Minion"), nullptr);
}

TEST_F(KitTest, HealthBarShowsTheHealthOfItsNearestParent) {
    GameObject& hero = Object("Hero");
    auto& health = hero.AddComponent<HealthSystem>();
    // Set before the first frame so that start-up carries it into both the current health and the
    // slider's range.
    health.maxHealth = 250;
    GameObject& bar = world.CreateObject("Bar", &hero);
    auto& slider = bar.AddComponent<Engine::Slider>();
    bar.AddComponent<UIHealthBar>().healthSlider = &slider;
    world.Tick();
    EXPECT_EQ(slider.MaxValue(), 250);
    EXPECT_EQ(slider.Value(), 250);
    health.TakeDamage(70);
    // The bar copies the health during a frame, so the slider shows 250 - 70 = 180 only after this
    // one.
    world.Tick();
    EXPECT_EQ(slider.Value(), 180);
}

TEST_F(KitTest, HealthBarWithoutHealthReportsANullReferenceOnce) {
    GameObject& bar = Object("Bar");
    bar.AddComponent<UIHealthBar>().healthSlider = &bar.AddComponent<Engine::Slider>();
    // Several frames run on purpose: a single entry in the log shows that the missing component is
    // not reported again on each frame.
    world.Tick(3);
    EXPECT_EQ(Kinds(Engine::LogLevel::Exception), (Lines{"null reference: healthSystem"}));
}

// ---- Experience ----

TEST_F(KitTest, ExperienceLevelsUpOncePerGainAndCarriesTheSurplus) {
    auto& xp = Object("Hero").AddComponent<ExperienceSystem>();
    // One call grants at most one level, even when the surplus would pay for another: 300 - 100
    // leaves 200, and the next threshold is 150.
    xp.GainXP(300);
    EXPECT_EQ(TakeInfo(), (Lines{"Gained 300 XP. Current XP: 300/100", "Leveled up! New level: 2"}));
    EXPECT_EQ(xp.level, 2);
    EXPECT_EQ(xp.currentXP, 200);
    EXPECT_EQ(xp.xpToNextLevel, 150);
    // A gain of 0 still runs the level check, so the saved 200 now pays the 150 and leaves 50. The
    // threshold grows by 50 per level.
    xp.GainXP(0);
    EXPECT_EQ(TakeInfo(), (Lines{"Gained 0 XP. Current XP: 200/150", "Leveled up! New level: 3"}));
    EXPECT_EQ(xp.currentXP, 50);
    EXPECT_EQ(xp.xpToNextLevel, 200);
    // 50 + 149 = 199 stays one short of 200, so no level is gained.
    xp.GainXP(149);
    EXPECT_EQ(TakeInfo(), (Lines{"Gained 149 XP. Current XP: 199/200"}));
    EXPECT_EQ(xp.level, 3);
}

// ---- Gold and shop ----

TEST_F(KitTest, GoldCanBeSpentDownToZeroButNotBelow) {
    auto& gold = Object("Hero").AddComponent<GoldSystem>();
    gold.AddGold(30);
    // Each refusal leaves the total untouched: 31 is more than 30, the exact 30 is allowed, and
    // then 1 is more than 0.
    gold.SpendGold(31);
    gold.SpendGold(30);
    gold.SpendGold(1);
    EXPECT_EQ(gold.gold, 0);
    EXPECT_EQ(TakeInfo(), (Lines{"Gold added: 30. Total gold: 30", "Not enough gold!", "Gold spent: 30. Remaining gold: 0",
                                 "Not enough gold!"}));
}

struct ShopCase {
    const char* name;
    int index;
    int gold;
    // Listed in logging order. A sale logs the GoldSystem line before the shop's own, and a
    // refusal carries just the shop's text, so the shop compares the price before it asks for the
    // gold.
    Lines expected;
    int goldAfter;
};
void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }

class ShopCases : public KitTest, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(ShopCases, BuyItemChecksIndexThenGold) {
    const ShopCase& c = GetParam();
    GameObject& o = Object("Shop");
    auto& shop = o.AddComponent<ItemShop>();
    shop.items = {"Sword", "Shield"};
    shop.prices = {50, 80};
    auto& gold = o.AddComponent<GoldSystem>();
    gold.gold = c.gold;
    shop.BuyItem(c.index, gold);
    EXPECT_EQ(TakeInfo(), c.expected);
    EXPECT_EQ(gold.gold, c.goldAfter);
}

// The index cases sit just outside the valid range 0 to 1, and the gold cases just below, exactly
// at and above the price.
INSTANTIATE_TEST_SUITE_P(
    Kit, ShopCases,
    ::testing::Values(ShopCase{"NegativeIndex", -1, 100, {"Invalid item index."}, 100},
                      ShopCase{"IndexAtLength", 2, 100, {"Invalid item index."}, 100},
                      ShopCase{"TooPoor", 1, 79, {"Not enough gold to buy this item."}, 79},
                      ShopCase{"ExactPrice", 1, 80, {"Gold spent: 80. Remaining gold: 0", "Bought Shield for 80 gold!"}, 0},
                      ShopCase{"WithChange", 0, 75, {"Gold spent: 50. Remaining gold: 25", "Bought Sword for 50 gold!"},
                               25}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, ShopWithAMissingPriceRaisesInsteadOfReadingPastTheList) {
    GameObject& o = Object("Shop");
    auto& shop = o.AddComponent<ItemShop>();
    shop.items = {"Sword", "Shield"};
    // Index 1 is valid for items but not for prices. The price lookup throws before any gold is
    // taken, so the buyer keeps all 500.
    shop.prices = {50};
    auto& gold = o.AddComponent<GoldSystem>();
    gold.gold = 500;
    EXPECT_THROW(shop.BuyItem(1, gold), std::out_of_range);
    EXPECT_EQ(gold.gold, 500);
}

// ---- Leaderboard ----

TEST_F(KitTest, LeaderboardAddsToTheFirstExactMatchOnly) {
    auto& board = Object("Board").AddComponent<Leaderboard>();
    board.players = {"Ann", "Bob", "Ann"};
    board.scores = {10, 20, 30};
    // The first Ann goes from 10 to 15 and the second keeps 30. The lower-case name matches
    // nobody, as the comparison is case-sensitive, and leads to a warning, which TakeInfo does not
    // return.
    board.UpdateLeaderboard("Ann", 5);
    board.UpdateLeaderboard("ann", 5);
    EXPECT_EQ(board.scores, (std::vector<int>{15, 20, 30}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count("Player not found in leaderboard."), 1);
    EXPECT_EQ(TakeInfo(), (Lines{"Ann now has 15 points."}));
}

// ---- Game controller, objectives, victory ----

class GameControllerTest : public KitTest {
protected:
    // Without this a controller left by another test would turn this test's own into a duplicate,
    // or give the test without a controller one to find.
    void SetUp() override { GameController::instance.Reset(); }
    void TearDown() override { GameController::instance.Reset(); }
};

TEST_F(GameControllerTest, SecondControllerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    int builds = 0;
    world.RegisterScene(0, [&](Engine::World& w) {
        ++builds;
        w.CreateObject("Controller").AddComponent<GameController>();
    });
    world.LoadScene(0);
    world.Tick();
    GameController* first = GameController::instance.Get();
    ASSERT_NE(first, nullptr);
    // A score other than the starting one tells the surviving controller apart from a freshly
    // built replacement.
    first->AddScore(7);
    world.LoadScene(0);  // builds a second controller, which must go
    world.Tick();
    world.Tick();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(GameController::instance.Get(), first);
    EXPECT_EQ(world.FindObjectsOfType<GameController>().size(), 1u);
    EXPECT_EQ(first->score, 7);
}

TEST_F(GameControllerTest, ObjectiveCompletesOnceForAHundredPoints) {
    auto& controller = Object("Controller").AddComponent<GameController>();
    auto& objective = Object("Flag").AddComponent<Objective>();
    objective.objectiveName = "Capture the flag";
    // No frame has run yet, so the controller must already be registered when AddComponent
    // returns.
    objective.CompleteObjective();
    objective.CompleteObjective();
    EXPECT_EQ(controller.score, 100);
    EXPECT_EQ(TakeInfo(), (Lines{"Capture the flag is completed!", "Score: 100"}));
}

TEST_F(GameControllerTest, ObjectiveWithoutControllerLogsThenRaises) {
    auto& objective = Object("Flag").AddComponent<Objective>();
    objective.objectiveName = "Hold";
    EXPECT_THROW(objective.CompleteObjective(), Engine::NullReferenceException);
    // The flag and the log line are set before the controller is used, so both remain although the
    // call ends in an exception.
    EXPECT_TRUE(objective.isCompleted);
    EXPECT_EQ(TakeInfo(), (Lines{"Hold is completed!"}));
}

TEST_F(KitTest, VictoryStopsScaledTimeAndRestartLoadsSceneZero) {
    int builds = 0;
    world.RegisterScene(0, [&](Engine::World& w) {
        ++builds;
        GameObject& root = w.CreateObject("Arena");
        GameObject& panel = w.CreateObject("VictoryScreen", &root);
        panel.SetActive(false);
        root.AddComponent<VictoryScreen>().victoryScreen = &panel;
    });
    world.LoadScene(0);
    world.Tick();
    ASSERT_EQ(builds, 1);
    auto* victory = world.FindObjectOfType<VictoryScreen>();
    GameObject* panel = victory->victoryScreen.Get();
    victory->ShowVictoryScreen();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(TakeInfo(), (Lines{"Victory!"}));
    double frozen = Now();
    world.Tick(10);
    EXPECT_EQ(Now(), frozen);
    EXPECT_EQ(world.GetClock().DeltaTime(), 0.0f);

    // Hiding the panel and restoring the time scale happen inside the call; the rebuilt scene is
    // checked after the next frame.
    victory->RestartGame();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(world.GetClock().TimeScale(), 1.0f);
    world.Tick();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.ActiveSceneIndex(), 0);
    // Looked up by name again, because the earlier pointers belong to the first build of the
    // scene.
    EXPECT_FALSE(world.Find("VictoryScreen")->ActiveSelf());
    world.Tick();
    EXPECT_GT(Now(), frozen);
}

// ---- Teams and chat ----

TEST_F(KitTest, TeamColourGoesToThePlayersOwnMaterialCopy) {
    auto shared = std::make_shared<Engine::Material>();
    GameObject& red = Object("Red");
    auto& renderer = red.AddComponent<Engine::MeshRenderer>(shared);
    auto& other = Object("Other").AddComponent<Engine::MeshRenderer>(shared);
    GameObject& bare = Object("Bare");
    auto& team = Object("Teams").AddComponent<TeamManager>();
    team.teamName = "Crimson";
    team.teamColor = {1, 0, 0, 1};
    team.AssignTeam(red);
    team.AssignTeam(bare);
    // Colouring must give the renderer a material of its own. Writing to the shared one would also
    // tint the other object, which the next two checks rule out.
    EXPECT_EQ(renderer.CurrentMaterial().color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(other.CurrentMaterial().color, Engine::Color::White());
    EXPECT_EQ(shared->color, Engine::Color::White());
    // An object without a renderer still joins and is logged; just the colouring is left out.
    EXPECT_EQ(TakeInfo(), (Lines{"Red joined team Crimson", "Bare joined team Crimson"}));
}

TEST_F(KitTest, ChatAppendsTypedLinesAndClearsTheInput) {
    GameObject& o = Object("Chat");
    auto& input = o.AddComponent<Engine::InputField>();
    auto& history = world.CreateObject("History", &o).AddComponent<Engine::Text>();
    history.SetText("Welcome");
    auto& chat = o.AddComponent<ChatSystem>();
    chat.chatInput = &input;
    chat.chatHistory = &history;
    // Empty input adds no line, so the history keeps its first text without a stray line break.
    chat.SendMessage();
    EXPECT_EQ(history.GetText(), "Welcome");
    input.SetText("gg");
    chat.SendMessage();
    // Text outside ASCII has to come through byte for byte, since it is joined to the history as a
    // plain string.
    input.SetText("Привет");
    chat.SendMessage();
    EXPECT_EQ(history.GetText(), "Welcome\nPlayer: gg\nPlayer: Привет");
    EXPECT_EQ(input.GetText(), "");
}

}  // namespace
