#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/app_runner.h"

namespace {

using nlohmann::json;
using TestSupport::AppRun;

// A minute of virtual time in the arena with scripted input: the skill used
// and refused, both pads, the chaser's knock-out and the respawn, the pause
// menu (key and button), the tower's kills up to the victory, and a restart.
const char* const PLAY_SCRIPT = R"(frames 30
screenshot arena_start
key q
frames 10
key q
screenshot arena_cooldown
# Onto the speed pad, then wait for the buff to run out.
axis Vertical 1
frames 24
axis Vertical 0
wait 5.5
# Onto the mud while the chaser closes in, then the shockwave at it.
axis Vertical 1
frames 75
axis Vertical 0
wait 1.5
key q
screenshot arena_shockwave
wait 6
key escape
dump paused_1.json
wait 2
dump paused_2.json
screenshot arena_paused
key escape
dump resumed.json
key escape
tap ResumeButton
await VictoryScreen 40
frames 2
screenshot arena_victory
dump victory.json
tap RestartButton
frames 60
dump restarted.json
screenshot arena_restarted
wait 20
key q
frames 10
screenshot arena_end
dump end.json
)";

json ReadDump(const AppRun& run, const std::string& name) {
    std::string text = run.ReadOutput(name);
    if (text.empty()) {
        ADD_FAILURE() << "no dump " << name;
        return json::object();
    }
    return json::parse(text);
}

std::vector<const json*> ObjectsNamed(const json& dump, const std::string& name) {
    std::vector<const json*> found;
    if (dump.contains("objects"))
        for (const json& o : dump["objects"])
            if (o["name"] == name) found.push_back(&o);
    return found;
}

const json* Only(const json& dump, const std::string& name) {
    auto found = ObjectsNamed(dump, name);
    if (found.size() != 1) {
        ADD_FAILURE() << found.size() << " objects named " << name;
        return nullptr;
    }
    return found[0];
}

bool Visible(const json& dump, const std::string& name) {
    const json* o = Only(dump, name);
    return o && (*o)["visible"].get<bool>();
}

json ComponentOf(const json* object, const std::string& type) {
    if (object)
        for (const json& c : (*object)["components"])
            if (c["type"] == type) return c;
    ADD_FAILURE() << "no " << type;
    return json::object();
}

// The frame of the first log line containing the text after `from`, or -1.
long long FrameOf(const AppRun& run, const std::string& text, long long from = -1) {
    for (const auto& line : run.log)
        if (line.frame > from && line.message.find(text) != std::string::npos) return line.frame;
    return -1;
}

class ArenaRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _run = new AppRun(TestSupport::RunApp({.script = PLAY_SCRIPT, .arguments = {"--scene", "arena"}}));
    }
    static void TearDownTestSuite() {
        delete _run;
        _run = nullptr;
    }
    const AppRun& Run() const { return *_run; }

private:
    static inline AppRun* _run = nullptr;
};

TEST_F(ArenaRunTest, RunsTheMinuteCleanly) {
    ASSERT_EQ(Run().exitCode, 0) << Run().stderrText;
    EXPECT_GE(ReadDump(Run(), "end.json")["time"].get<double>(), 60.0);
    for (const auto& line : Run().log)
        EXPECT_TRUE(line.level == "info") << line.level << ": " << line.message;
    for (const char* shot : {"arena_start", "arena_cooldown", "arena_shockwave", "arena_paused", "arena_victory",
                             "arena_restarted", "arena_end"})
        EXPECT_TRUE(Run().HasScreenshot(shot)) << shot;
}

TEST_F(ArenaRunTest, TowerKillsMinionsAndThePlayerIsPaid) {
    long long death = FrameOf(Run(), "Minion has died.");
    ASSERT_GE(death, 0);
    // The bounty follows in the same frame: gold, experience, score.
    EXPECT_EQ(FrameOf(Run(), "Gold added: 10. Total gold: ", death - 1), death);
    EXPECT_EQ(FrameOf(Run(), "Gained 25 XP. Current XP: ", death - 1), death);
    EXPECT_EQ(FrameOf(Run(), "Score: ", death - 1), death);
    EXPECT_GE(Run().CountLog("Leveled up! New level: 2"), 1);
}

TEST_F(ArenaRunTest, SkillIsUsedThenRefusedOnCooldown) {
    long long used = FrameOf(Run(), "Player used a skill!");
    ASSERT_GE(used, 0);
    long long refused = FrameOf(Run(), "Skill is on cooldown.", used);
    ASSERT_GT(refused, used);
    // Refused 12 frames later, well inside the 5 seconds of cool-down.
    EXPECT_LT(refused - used, 5 * 60);
    // Used again once the cool-down is over; the shockwave reaches the chaser.
    EXPECT_GE(Run().CountLog("Player used a skill!"), 3);
    EXPECT_GE(Run().CountLog("The shockwave hit 1 target."), 1);
    // The shockwave's kill of the chaser is the player's on the leaderboard.
    EXPECT_EQ(FrameOf(Run(), "Player now has 10 points."), FrameOf(Run(), "The shockwave hit 1 target."));
    // A refused use sets off no shockwave.
    EXPECT_EQ(Run().CountLog("The shockwave hit "), Run().CountLog("Player used a skill!"));
}

TEST_F(ArenaRunTest, BuffDebuffKnockOutAndRespawn) {
    long long buff = FrameOf(Run(), "Buff applied!");
    ASSERT_GE(buff, 0);
    EXPECT_EQ(FrameOf(Run(), "Buff expired!"), buff + 300);
    long long debuff = FrameOf(Run(), "Debuff applied!");
    ASSERT_GT(debuff, buff + 300);
    EXPECT_GT(FrameOf(Run(), "Debuff expired!"), debuff);
    long long out = FrameOf(Run(), "Player was knocked out by Enemy.");
    ASSERT_GE(out, 0);
    EXPECT_EQ(FrameOf(Run(), "Player will respawn in 5 seconds."), out);
    EXPECT_GT(FrameOf(Run(), "Player has respawned.", out), out);
}

TEST_F(ArenaRunTest, PauseStopsGameTimeAndResumes) {
    json paused1 = ReadDump(Run(), "paused_1.json");
    json paused2 = ReadDump(Run(), "paused_2.json");
    json resumed = ReadDump(Run(), "resumed.json");
    EXPECT_EQ(paused1["timeScale"], 0);
    EXPECT_TRUE(Visible(paused1, "PauseMenuUI"));
    // Two seconds of real time, no game time.
    EXPECT_GT(paused2["time"].get<double>(), paused1["time"].get<double>() + 1.9);
    EXPECT_EQ(paused2["gameTime"], paused1["gameTime"]);
    EXPECT_EQ(resumed["timeScale"], 1);
    EXPECT_FALSE(Visible(resumed, "PauseMenuUI"));
    EXPECT_GT(resumed["gameTime"].get<double>(), paused2["gameTime"].get<double>());
}

TEST_F(ArenaRunTest, VictoryThenRestartKeepsTheScore) {
    ASSERT_GE(FrameOf(Run(), "Hold the lane is completed!"), 0);
    EXPECT_EQ(FrameOf(Run(), "Victory!"), FrameOf(Run(), "Hold the lane is completed!"));
    EXPECT_EQ(Run().CountLog("Minion has died."), Run().CountLog("Gold added: 10."));
    // Five minions and, on the way, the chaser twice (once by the shockwave,
    // once by the tower): 7 kills of 10 points and the objective's 100.
    json victory = ReadDump(Run(), "victory.json");
    EXPECT_EQ(victory["timeScale"], 0);
    EXPECT_TRUE(Visible(victory, "VictoryScreen"));
    EXPECT_EQ(ComponentOf(Only(victory, "ScoreText"), "Text")["text"], "Score: 170");

    json restarted = ReadDump(Run(), "restarted.json");
    EXPECT_EQ(restarted["timeScale"], 1);
    EXPECT_FALSE(Visible(restarted, "VictoryScreen"));
    // The services survived the reload and their second copies went away.
    EXPECT_EQ(ObjectsNamed(restarted, "GameController").size(), 1u);
    EXPECT_EQ(ObjectsNamed(restarted, "SoundManager").size(), 1u);
    EXPECT_EQ(ComponentOf(Only(restarted, "ScoreText"), "Text")["text"], "Score: 170");
    EXPECT_EQ(ComponentOf(Only(restarted, "GoldText"), "Text")["text"], "Gold: 0");
    EXPECT_EQ(ComponentOf(Only(restarted, "Player"), "HealthSystem")["currentHealth"], 100);
    EXPECT_EQ(ObjectsNamed(restarted, "Tower").size(), 1u);
    EXPECT_GE(ObjectsNamed(restarted, "Minion").size(), 1u);
}

}  // namespace
