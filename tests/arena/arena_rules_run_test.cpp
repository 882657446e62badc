#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "tests/support/app_run_test.h"

// The arena's rules end to end, on the virtual clock: two scripted runs, one
// that leaves the player standing until the tower wins the game, one that
// drives every control.
namespace {

using namespace TestSupport;

const char* const FIXED_DT = "0.016666666666666666";
constexpr long long EFFECT_FRAMES = 5 * 60;  // buff and debuff last 5 seconds
constexpr int SIEGE_SECONDS = 36;

// The player stands still while the chaser hunts it and the tower holds the
// lane, a dump every second, until the victory; then Escape twice (pause and
// resume, were the pause menu on), the skill key and the skill button.
std::string SiegeScript() {
    std::string script = "frames 1\n";
    for (int i = 0; i < SIEGE_SECONDS; ++i) script += "wait 1\ndump siege_" + std::to_string(i) + ".json\n";
    // One frame after the victory the read-outs show the winning kill.
    script += R"(await VictoryScreen 30
frames 1
dump victory_0.json
screenshot arena_victory
key escape
key escape
dump victory_1.json
key q
tap SkillButton
wait 3
dump victory_2.json
)";
    return script;
}

const char* const CONTROLS_SCRIPT = R"(frames 30
dump idle.json
tap ShopButton0
# Paused: neither the key nor the button fires the skill.
key escape
key q
tap SkillButton
dump paused.json
key escape
# Onto the speed pad, and on into the mud while the buff runs.
axis Vertical 1
frames 24
dump buff_only.json
frames 30
dump buff_and_mud.json
frames 46
axis Vertical 0
frames 100
key q
frames 128
dump mud_only.json
frames 25
dump after_first.json
# Turn round: back through the mud and onto the speed pad while the debuff runs.
axis Horizontal 1
frames 15
axis Horizontal 0
axis Vertical 1
frames 30
dump mud_only_2.json
frames 140
dump mud_and_buff.json
axis Vertical 0
wait 3
dump buff_only_2.json
wait 2
dump after_second.json
tap ShopButton0
tap ShopButton2
# A "q" and an Escape typed into the chat are the field's.
tap ChatInput
key q
key escape
type hello
frames 1
dump typing.json
tap SendChatButton
frames 1
dump chat.json
key q
frames 5
dump cast.json
screenshot arena_cast
)";

AppRun RunArena(const std::string& script) {
    return TestSupport::RunApp({.script = script, .arguments = {"--scene", "arena", "--fixed-dt", FIXED_DT}});
}

// The frame of the first log line containing the text after frame `from`, or -1.
long long FrameOf(const AppRun& run, const std::string& text, long long from = -1) {
    for (const auto& line : run.log)
        if (line.frame > from && line.message.find(text) != std::string::npos) return line.frame;
    return -1;
}

// Log lines containing the text in frames first..last.
int CountBetween(const AppRun& run, const std::string& text, long long first, long long last) {
    int n = 0;
    for (const auto& line : run.log)
        if (line.frame >= first && line.frame <= last && line.message.find(text) != std::string::npos) ++n;
    return n;
}

long long FrameOfDump(const json& dump) { return dump.value("frame", -1LL); }

// The text of a label, or of a text field.
std::string ShownText(const json& dump, const std::string& name) {
    const json* text = ComponentOf(dump, name, "Text");
    if (!text) text = ComponentOf(dump, name, "InputField");
    return text ? (*text)["text"].get<std::string>() : "<no " + name + ">";
}

std::string AnimatorState(const json& dump) {
    const json* animator = ComponentOf(dump, "Player", "Animator");
    return animator ? (*animator)["state"].get<std::string>() : "<no animator>";
}

class ArenaSiegeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _run = new AppRun(RunArena(SiegeScript())); }
    static void TearDownTestSuite() {
        delete _run;
        _run = nullptr;
    }
    static const AppRun& Run() { return *_run; }
    static long long Victory() { return FrameOf(Run(), "Victory!"); }

private:
    static inline AppRun* _run = nullptr;
};

TEST_F(ArenaSiegeTest, EndsInVictoryCleanly) {
    ASSERT_EQ(Run().exitCode, 0) << Run().stderrText;
    for (const auto& line : Run().log) EXPECT_EQ(line.level, "info") << line.message;
    EXPECT_GT(Victory(), 0);
    EXPECT_TRUE(Run().HasScreenshot("arena_victory"));
}

// Once the game is won nothing runs again: Escape neither pauses nor resumes
// (so the time scale stays 0), the skill is off, the chaser stands down.
TEST_F(ArenaSiegeTest, PlayStaysOverAfterVictory) {
    ASSERT_GT(Victory(), 0);
    json before = Dump(Run(), "victory_0.json");
    for (const char* name : {"victory_1.json", "victory_2.json"}) {
        json after = Dump(Run(), name);
        SCOPED_TRACE(name);
        EXPECT_EQ(after["timeScale"], 0);
        EXPECT_EQ(after["gameTime"], before["gameTime"]);
        EXPECT_TRUE(Visible(after, "VictoryScreen"));
        EXPECT_FALSE(Visible(after, "PauseMenuUI"));
        for (const char* label : {"ScoreText", "GoldText", "LevelText"})
            EXPECT_EQ(ShownText(after, label), ShownText(before, label)) << label;
    }
    EXPECT_GT(FrameOfDump(Dump(Run(), "victory_2.json")), Victory() + 180);
    for (const auto& line : Run().log)
        EXPECT_LE(line.frame, Victory()) << "after the victory: " << line.message;
}

// The blow that knocks the player out also takes the chaser's target, so no
// attack is announced on the hidden player until it is back.
TEST_F(ArenaSiegeTest, NoAttackOnTheKnockedOutPlayer) {
    long long out = FrameOf(Run(), "Player was knocked out by Enemy.");
    ASSERT_GE(out, 0);
    for (; out >= 0; out = FrameOf(Run(), "Player was knocked out by Enemy.", out)) {
        long long back = FrameOf(Run(), "Player has respawned.", out);
        if (back < 0) back = Victory();
        EXPECT_EQ(CountBetween(Run(), "Enemy is attacking Player!", out + 1, back), 0) << "knocked out at " << out;
    }
}

// The health bar follows the player's health at every dump, also while the
// player is hidden waiting to respawn (with its health restored).
TEST_F(ArenaSiegeTest, HealthBarShowsTheHealthAtAllTimes) {
    int hidden = 0;
    for (int i = 0; i < SIEGE_SECONDS; ++i) {
        json dump = Dump(Run(), "siege_" + std::to_string(i) + ".json");
        const json* health = ComponentOf(dump, "Player", "HealthSystem");
        const json* bar = ComponentOf(dump, "PlayerHealthBar", "Slider");
        ASSERT_TRUE(health && bar) << i;
        EXPECT_EQ((*bar)["value"].get<double>(), (*health)["currentHealth"].get<int>()) << "second " << i;
        if (!Visible(dump, "Player")) ++hidden;
    }
    EXPECT_GE(hidden, 3);
}

// The chaser is an "Enemy" to the tower: with the skill never used, only the
// tower's shots can bring it down, and the tower is credited.
TEST_F(ArenaSiegeTest, TowerShootsTheChaser) {
    EXPECT_EQ(Run().CountLog("Player used a skill!"), 0);
    long long death = FrameOf(Run(), "Enemy has died.");
    ASSERT_GE(death, 0);
    EXPECT_EQ(FrameOf(Run(), "Gold added: 50.", death - 1), death);
    EXPECT_EQ(FrameOf(Run(), "Tower now has ", death - 1), death);
}

// Both sides are made up as their members appear, and the victory screen
// lists the leaderboard's final points, highest first.
TEST_F(ArenaSiegeTest, TeamsAndTheScoreTable) {
    for (const char* joined : {"Player joined team Blue", "Tower joined team Blue", "Enemy joined team Red",
                               "Minion joined team Red"})
        EXPECT_GE(Run().CountLog(joined), 1) << joined;
    std::map<std::string, int> points{{"Player", 0}, {"Tower", 0}, {"Enemy", 0}};
    for (const auto& line : Run().log) {
        auto at = line.message.find(" now has ");
        if (at != std::string::npos) points[line.message.substr(0, at)] = std::stoi(line.message.substr(at + 9));
    }
    // In this run the tower leads and the player, who never struck, has nothing.
    ASSERT_GT(points["Tower"], points["Enemy"]);
    ASSERT_GT(points["Enemy"], 0);
    EXPECT_EQ(points["Player"], 0);
    std::string expected = "Tower  " + std::to_string(points["Tower"]) + "\nEnemy  " +
                           std::to_string(points["Enemy"]) + "\nPlayer  0";
    json victory = Dump(Run(), "victory_0.json");
    EXPECT_TRUE(Visible(victory, "LeaderboardText"));
    EXPECT_EQ(ShownText(victory, "LeaderboardText"), expected);
}

class ArenaControlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _run = new AppRun(RunArena(CONTROLS_SCRIPT)); }
    static void TearDownTestSuite() {
        delete _run;
        _run = nullptr;
    }
    static const AppRun& Run() { return *_run; }
    static int SkillLines(long long first, long long last) {
        return CountBetween(Run(), "Player used a skill!", first, last) +
               CountBetween(Run(), "Skill is on cooldown.", first, last);
    }

private:
    static inline AppRun* _run = nullptr;
};

TEST_F(ArenaControlsTest, RunsCleanly) {
    ASSERT_EQ(Run().exitCode, 0) << Run().stderrText;
    for (const auto& line : Run().log) EXPECT_EQ(line.level, "info") << line.message;
    EXPECT_TRUE(Run().HasScreenshot("arena_cast"));
}

// While paused neither the Q key nor a tap where the skill button lies
// reaches the skill; once resumed, the key works.
TEST_F(ArenaControlsTest, NoGameplayInputWhilePaused) {
    json paused = Dump(Run(), "paused.json");
    EXPECT_EQ(paused["timeScale"], 0);
    EXPECT_TRUE(Visible(paused, "PauseMenuUI"));
    EXPECT_EQ(SkillLines(0, FrameOfDump(paused) + 2), 0);
    EXPECT_EQ(CountBetween(Run(), "The shockwave", 0, FrameOfDump(paused) + 2), 0);
    long long used = FrameOf(Run(), "Player used a skill!");
    EXPECT_GT(used, FrameOfDump(paused));
    EXPECT_LT(used, FrameOfDump(Dump(Run(), "mud_only.json")));
}

struct SpeedStep {
    const char* dump;
    const char* speed;
};

// A debuff started during a buff, and a buff started during a debuff, each
// effect restoring what it saw at its start; with neither running the speed
// goes back to its base of 5.
TEST_F(ArenaControlsTest, OverlappingSpeedEffects) {
    long long buff = FrameOf(Run(), "Buff applied!");
    long long debuff = FrameOf(Run(), "Debuff applied!");
    ASSERT_GT(buff, 0);
    ASSERT_GT(debuff, buff);
    ASSERT_LT(debuff, buff + EFFECT_FRAMES);
    EXPECT_EQ(FrameOf(Run(), "Buff expired!"), buff + EFFECT_FRAMES);
    EXPECT_EQ(FrameOf(Run(), "Debuff expired!"), debuff + EFFECT_FRAMES);
    EXPECT_EQ(FrameOf(Run(), "Player's speed went back from 10 to 5."), debuff + EFFECT_FRAMES);

    long long debuff2 = FrameOf(Run(), "Debuff applied!", debuff);
    long long buff2 = FrameOf(Run(), "Buff applied!", buff);
    ASSERT_GT(debuff2, debuff + EFFECT_FRAMES);
    ASSERT_GT(buff2, debuff2);
    ASSERT_LT(buff2, debuff2 + EFFECT_FRAMES);
    EXPECT_EQ(FrameOf(Run(), "Debuff expired!", debuff2), debuff2 + EFFECT_FRAMES);
    EXPECT_EQ(FrameOf(Run(), "Player's speed went back from 2.5 to 5."), buff2 + EFFECT_FRAMES);
    EXPECT_EQ(Run().CountLog("Player's speed went back"), 2);

    // The moments between the effects' ends are where the dumps stand.
    long long mudOnly = FrameOfDump(Dump(Run(), "mud_only.json"));
    EXPECT_GT(mudOnly, buff + EFFECT_FRAMES);
    EXPECT_LT(mudOnly, debuff + EFFECT_FRAMES);
    long long buffOnly = FrameOfDump(Dump(Run(), "buff_only_2.json"));
    EXPECT_GT(buffOnly, debuff2 + EFFECT_FRAMES);
    EXPECT_LT(buffOnly, buff2 + EFFECT_FRAMES);
    const SpeedStep steps[] = {
        {"buff_only.json", "Speed 10.0"},    {"buff_and_mud.json", "Speed 5.0"}, {"mud_only.json", "Speed 5.0"},
        {"after_first.json", "Speed 5.0"},   {"mud_only_2.json", "Speed 2.5"},   {"mud_and_buff.json", "Speed 5.0"},
        {"buff_only_2.json", "Speed 5.0"},   {"after_second.json", "Speed 5.0"},
    };
    for (const SpeedStep& step : steps) EXPECT_EQ(ShownText(Dump(Run(), step.dump), "SpeedText"), step.speed) << step.dump;
}

// The shop refuses when gold is short and otherwise spends it on an item
// that works at once.
TEST_F(ArenaControlsTest, ShopSpendsGoldOrRefuses) {
    long long firstGold = FrameOf(Run(), "Gold added: ");
    long long refused = FrameOf(Run(), "Not enough gold to buy this item.");
    ASSERT_GE(refused, 0);
    EXPECT_TRUE(firstGold < 0 || refused < firstGold);
    long long bought = FrameOf(Run(), "Bought Potion for 30 gold!");
    ASSERT_GT(bought, 0);
    EXPECT_EQ(FrameOf(Run(), "Gold spent: 30.", bought - 1), bought);
    EXPECT_EQ(FrameOf(Run(), "Player's health is ", bought - 1), bought);
    // The rune costs 90: more than is left.
    EXPECT_GT(FrameOf(Run(), "Not enough gold to buy this item.", bought), bought);
    EXPECT_EQ(Run().CountLog("Bought "), 1);
}

// Keys typed into the chat field are the field's: no skill, no pause; the
// send button puts the line into the history and empties the field.
TEST_F(ArenaControlsTest, ChatTakesTheKeyboard) {
    json typing = Dump(Run(), "typing.json");
    json chat = Dump(Run(), "chat.json");
    EXPECT_EQ(ShownText(typing, "ChatInput"), "hello");
    EXPECT_EQ(typing["timeScale"], 1);
    EXPECT_FALSE(Visible(typing, "PauseMenuUI"));
    long long afterSecond = FrameOfDump(Dump(Run(), "after_second.json"));
    EXPECT_EQ(SkillLines(afterSecond, FrameOfDump(typing)), 0);
    EXPECT_EQ(ShownText(chat, "ChatHistoryText"), "Chat\nPlayer: hello");
    EXPECT_EQ(ShownText(chat, "ChatInput"), "");
    // With the field left, Q is the skill again.
    json cast = Dump(Run(), "cast.json");
    EXPECT_EQ(CountBetween(Run(), "Player used a skill!", FrameOfDump(chat), FrameOfDump(cast)), 1);
}

// The animator's state changes with what the player does, and so does its look.
TEST_F(ArenaControlsTest, AnimatorStateFollowsThePlayer) {
    const std::pair<const char*, const char*> states[] = {
        {"idle.json", "Idle"}, {"buff_only.json", "Run"}, {"after_first.json", "Idle"}, {"cast.json", "Cast"}};
    for (const auto& [dump, state] : states) {
        json d = Dump(Run(), dump);
        EXPECT_EQ(AnimatorState(d), state) << dump;
        EXPECT_EQ(Visible(d, "Player/Aura"), std::string(state) != "Idle") << dump;
    }
}

}  // namespace
