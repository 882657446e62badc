/*
 * Steps small scenes frame by frame and checks how skill, buff, debuff, respawn, pause and
 * animation components behave over game time. A typical test builds objects, runs a first frame,
 * calls a component method, then moves the clock to a chosen moment and compares fields and log
 * lines. The timed tests share a quarter-second step, so a limit can be checked on the very frame
 * where it falls. TakeInfo hands over the info lines gathered since its last call, so its place
 * between the steps decides what a check sees.
 */
#include "engine/animation/animator.h"
#include "engine/ui/image.h"
#include "gameplay/animation_controller.h"
#include "gameplay/buff_system.h"
#include "gameplay/cooldown_display.h"
#include "gameplay/debuff_system.h"
#include "gameplay/pause_menu.h"
#include "gameplay/player_controller.h"
#include "gameplay/respawn_system.h"
#include "gameplay/skill_system.h"
#include "tests/gameplay/kit_fixture.h"

using Engine::GameObject;

namespace {

// Quarter-second frames keep every game time exact: frame N is at N / 4 s.
class TimedKitTest : public KitTest {
protected:
    // A quarter is exact in binary floating point, so frame times add up to 5.25 or 0.75 without
    // rounding. With a step such as 0.1 the sums could drift and move a boundary check to the
    // neighbouring frame.
    TimedKitTest() : KitTest(0.25) {}
    // Runs frames until the game clock reads `seconds`.
    void TickUntil(double seconds) {
        while (Now() < seconds) world.Tick();
    }
    // Press and release each get a frame of their own, so the key is up again before the next
    // call. One call costs two frames, which also move the game clock unless it is paused.
    void PressEscape() {
        world.GetInput().QueueKey(Engine::KeyCode::Escape, true);
        world.Tick();
        world.GetInput().QueueKey(Engine::KeyCode::Escape, false);
        world.Tick();
    }
};

// ---- Skill and its display ----

TEST_F(TimedKitTest, SkillNeedsNowStrictlyLaterThanNextFireTime) {
    auto& skill = Object("Mage").AddComponent<SkillSystem>();
    world.Tick();  // now = 0, equal to the initial nextFireTime
    skill.UseSkill();
    EXPECT_EQ(TakeInfo(), (Lines{"Skill is on cooldown."}));
    world.Tick();  // 0.25
    skill.UseSkill();
    EXPECT_EQ(TakeInfo(), (Lines{"Mage used a skill!"}));
    // Firing at 0.25 sets the limit to 0.25 + 5 = 5.25. The use at exactly 5.25 is refused and
    // leaves the limit alone; the one a frame later, at 5.5, succeeds and moves it to 10.5.
    EXPECT_EQ(skill.nextFireTime, 5.25f);
    TickUntil(5.25);
    skill.UseSkill();
    EXPECT_EQ(TakeInfo(), (Lines{"Skill is on cooldown."}));
    EXPECT_EQ(skill.nextFireTime, 5.25f);
    world.Tick();
    skill.UseSkill();
    EXPECT_EQ(TakeInfo(), (Lines{"Mage used a skill!"}));
    EXPECT_EQ(skill.nextFireTime, 10.5f);
}

TEST_F(TimedKitTest, CooldownDisplayRunsFromOneDownToZeroAndNeverBelow) {
    GameObject& mage = Object("Mage");
    auto& skill = mage.AddComponent<SkillSystem>();
    GameObject& icon = world.CreateObject("CooldownImage", &mage);
    auto& image = icon.AddComponent<Engine::Image>();
    icon.AddComponent<CooldownDisplay>().cooldownImage = &image;
    // The second frame matters: at time 0 the skill would still refuse, and the cooldown under
    // test would not begin.
    world.Tick(2);  // now = 0.25
    EXPECT_EQ(image.FillAmount(), 0.0f);
    skill.UseSkill();  // ready again after 5.25
    struct Expect {
        double time;
        float fill;
    };
    // The fill is the remaining share of the five seconds: (5.25 - 0.5) / 5 = 0.95 and (5.25 -
    // 2.75) / 5 = 0.5. At 8.0 the same sum would be negative, so that entry checks the clamp to 0.
    for (Expect e : {Expect{0.5, 0.95f}, Expect{2.75, 0.5f}, Expect{5.0, 0.05f}, Expect{5.25, 0.0f}, Expect{8.0, 0.0f}}) {
        TickUntil(e.time);
        EXPECT_NEAR(image.FillAmount(), e.fill, 1e-6f) << "at " << e.time;
    }
}

TEST_F(TimedKitTest, PausedTimeStopsTheCooldown) {
    GameObject& panel = Object("PauseMenuUI");
    panel.SetActive(false);
    auto& menu = Object("Menu").AddComponent<PauseMenu>();
    menu.pauseMenuUI = &panel;
    auto& skill = Object("Mage").AddComponent<SkillSystem>();
    world.Tick(2);
    skill.UseSkill();  // at 0.25, ready after 5.25
    menu.Pause();
    // Frames are counted here because TickUntil would loop forever on a clock that stands still.
    // Game time stays at 0.25 through these frames.
    world.Tick(100);
    skill.UseSkill();
    menu.Resume();
    // Drops the lines logged so far, so the check below sees just the use made at 5.25, where the
    // strict comparison still refuses.
    TakeInfo();
    TickUntil(5.25);
    skill.UseSkill();
    EXPECT_EQ(TakeInfo(), (Lines{"Skill is on cooldown."}));
}

// ---- Buff and debuff ----

TEST_F(TimedKitTest, BuffLastsItsDurationAndIgnoresRequestsWhileRunning) {
    GameObject& hero = Object("Hero");
    auto& player = hero.AddComponent<PlayerController>();
    auto& buff = hero.AddComponent<BuffSystem>();
    world.Tick();
    buff.ApplyBuff(2);
    EXPECT_EQ(player.moveSpeed, 10);
    EXPECT_EQ(TakeInfo(), (Lines{"Buff applied!"}));
    TickUntil(4.75);
    // A request during a running buff neither logs, nor multiplies the speed again, nor extends
    // the time: the buff still ends at 5.0.
    buff.ApplyBuff(3);
    EXPECT_EQ(TakeInfo(), Lines{});
    EXPECT_EQ(player.moveSpeed, 10);
    world.Tick();  // 5.0: five seconds after the start
    EXPECT_EQ(player.moveSpeed, 5);
    EXPECT_EQ(TakeInfo(), (Lines{"Buff expired!"}));
    EXPECT_FALSE(buff.IsBuffed());
    // The new factor applies to the restored base speed, 5 * 3 = 15, which shows that nothing of
    // the first buff is left.
    buff.ApplyBuff(3);
    EXPECT_EQ(player.moveSpeed, 15);
}

TEST_F(TimedKitTest, BuffAndDebuffEachRestoreTheSpeedTheySawAtTheirStart) {
    GameObject& hero = Object("Hero");
    auto& player = hero.AddComponent<PlayerController>();
    auto& buff = hero.AddComponent<BuffSystem>();
    auto& debuff = hero.AddComponent<DebuffSystem>();
    world.Tick();
    buff.ApplyBuff(2);  // at 0: 5 -> 10, ends at 5
    TickUntil(1);
    debuff.ApplyDebuff(0.5f);  // at 1: 10 -> 5, ends at 6
    EXPECT_EQ(player.moveSpeed, 5);
    // Restoring 5 writes the same number the debuff had produced, so the speed alone would not
    // reveal the expiry; the flags do.
    TickUntil(5);
    EXPECT_EQ(player.moveSpeed, 5);  // the buff's remembered value
    EXPECT_FALSE(buff.IsBuffed());
    EXPECT_TRUE(debuff.IsDebuffed());
    // The debuff began while the buff was running and saw 10, so the doubled speed outlives both
    // effects. Whichever effect ends last decides the final speed.
    TickUntil(6);
    EXPECT_EQ(player.moveSpeed, 10);  // the debuff's remembered value
    EXPECT_EQ(TakeInfo(), (Lines{"Buff applied!", "Debuff applied!", "Buff expired!", "Debuff expired!"}));
}

TEST_F(TimedKitTest, TimedEffectsAndRespawnWaitNothingWhilePaused) {
    GameObject& hero = Object("Hero");
    auto& player = hero.AddComponent<PlayerController>();
    auto& debuff = hero.AddComponent<DebuffSystem>();
    debuff.debuffDuration = 1;
    auto& respawn = Object("Respawner").AddComponent<RespawnSystem>();
    respawn.respawnDelay = 1;
    respawn.respawnPoint = &Object("Spawn", {3, 0, 3});
    GameObject& ghost = Object("Ghost");
    world.Tick();
    debuff.ApplyDebuff(0.5f);
    respawn.Respawn(ghost);
    world.GetClock().SetTimeScale(0);
    world.Tick(40);  // ten seconds of real time
    EXPECT_EQ(player.moveSpeed, 2.5f);
    EXPECT_FALSE(ghost.ActiveSelf());
    world.GetClock().SetTimeScale(1);
    // Four frames of 0.25 s make up the full one-second wait, as none of it passed during the
    // pause.
    world.Tick(4);
    EXPECT_EQ(player.moveSpeed, 5);
    EXPECT_TRUE(ghost.ActiveSelf());
}

TEST_F(TimedKitTest, BuffWithoutPlayerControllerReportsAndStaysUsable) {
    auto& buff = Object("Statue").AddComponent<BuffSystem>();
    world.Tick();
    buff.ApplyBuff(2);
    // The failure arrives as a log entry, not as an exception thrown at the caller, and the buffed
    // flag must not stay set, since a running buff ignores new requests.
    EXPECT_EQ(Kinds(Engine::LogLevel::Exception), (Lines{"null reference: PlayerController"}));
    EXPECT_FALSE(buff.IsBuffed());
}

// ---- Respawn ----

struct RespawnCase {
    const char* name;
    // Must be a positive multiple of 0.25, because the test looks at the frame just before the end
    // and at the end itself.
    float delay;
    const char* announcement;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// RespawnCase.
void PrintTo(const RespawnCase& c, std::ostream* os) { *os << c.name; }

class RespawnCases : public TimedKitTest, public ::testing::WithParamInterface<RespawnCase> {};

TEST_P(RespawnCases, HidesWaitsAndReturnsAtThePointWithItsOwnRotation) {
    const RespawnCase& c = GetParam();
    GameObject& hero = Object("Hero", {9, 0, 9});
    Engine::Quaternion turned = Engine::Quaternion::AngleAxis(30, Engine::Vector3::Up());
    hero.GetTransform().SetRotation(turned);
    GameObject& point = Object("RespawnPoint", {1, 2, 3});
    point.GetTransform().SetRotation(Engine::Quaternion::AngleAxis(90, Engine::Vector3::Up()));
    // The system on the player itself: its routine goes on while the player is hidden.
    auto& respawn = hero.AddComponent<RespawnSystem>();
    respawn.respawnDelay = c.delay;
    respawn.respawnPoint = &point;
    world.Tick();
    respawn.Respawn(hero);
    EXPECT_EQ(TakeInfo(), (Lines{c.announcement}));
    EXPECT_FALSE(hero.ActiveSelf());
    // For a delay of 0.75 this stops at 0.5, with the hero still hidden; the next frame lands on
    // 0.75 and brings it back.
    TickUntil(c.delay - 0.25);
    EXPECT_FALSE(hero.ActiveSelf());
    world.Tick();
    EXPECT_TRUE(hero.ActiveSelf());
    EXPECT_EQ(hero.GetTransform().Position(), (Engine::Vector3{1, 2, 3}));
    // The hero keeps its own 30 degrees; the point's 90 degrees differ so that a copied rotation
    // would show.
    EXPECT_EQ(hero.GetTransform().Rotation(), turned);
    EXPECT_EQ(TakeInfo(), (Lines{"Hero has respawned."}));
}

INSTANTIATE_TEST_SUITE_P(Kit, RespawnCases,
                         ::testing::Values(RespawnCase{"WholeSeconds", 5, "Hero will respawn in 5 seconds."},
                                           RespawnCase{"HalfSeconds", 2.5f, "Hero will respawn in 2.5 seconds."},
                                           RespawnCase{"Quarter", 0.75f, "Hero will respawn in 0.75 seconds."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedKitTest, EachRespawnCallRunsItsOwnRoutine) {
    GameObject& hero = Object("Hero");
    auto& respawn = Object("Respawner").AddComponent<RespawnSystem>();
    respawn.respawnPoint = &Object("Spawn");
    respawn.respawnDelay = 1;
    world.Tick();
    respawn.Respawn(hero);
    // The second call comes at 0.5, while the first wait is running, so the routines finish at 1.0
    // and 1.5 and both report.
    world.Tick(2);
    respawn.Respawn(hero);
    TickUntil(3);
    EXPECT_EQ(TakeInfo(), (Lines{"Hero will respawn in 1 seconds.", "Hero will respawn in 1 seconds.",
                                 "Hero has respawned.", "Hero has respawned."}));
}

TEST_F(TimedKitTest, RespawnOfADestroyedPlayerEndsQuietly) {
    GameObject& hero = Object("Hero");
    // The component sits on another object, so its routine outlives the hero and really reaches
    // the end of the wait with the player gone.
    auto& respawn = Object("Respawner").AddComponent<RespawnSystem>();
    respawn.respawnPoint = &Object("Spawn");
    respawn.respawnDelay = 1;
    world.Tick();
    respawn.Respawn(hero);
    world.Destroy(hero);
    TickUntil(2);
    EXPECT_EQ(TakeInfo(), (Lines{"Hero will respawn in 1 seconds."}));
    EXPECT_TRUE(Kinds(Engine::LogLevel::Exception).empty());
}

// ---- Pause ----

TEST_F(TimedKitTest, EscapeTwicePausesAndResumes) {
    GameObject& panel = Object("PauseMenuUI");
    panel.SetActive(false);
    auto& menu = Object("Menu").AddComponent<PauseMenu>();
    menu.pauseMenuUI = &panel;
    world.Tick();
    PressEscape();
    EXPECT_TRUE(menu.IsPaused());
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(world.GetClock().TimeScale(), 0.0f);
    double frozen = Now();
    // Frames still run while paused, which is what lets the second Escape be read; just the scaled
    // clock stands still.
    world.Tick(8);
    EXPECT_EQ(Now(), frozen);
    PressEscape();
    EXPECT_FALSE(menu.IsPaused());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(world.GetClock().TimeScale(), 1.0f);
}

// ---- Animation ----

TEST_F(KitTest, AnimationControllerPlaysNamedStatesOnItsOwnAnimator) {
    GameObject& hero = Object("Hero");
    auto& animator = hero.AddComponent<Engine::Animator>();
    animator.AddState("Idle", 1);
    animator.AddState("Attack", 0.5f, false);
    auto& controller = hero.AddComponent<AnimationController>();
    // This object has no Animator, so the call on it further down must pass without a warning or
    // an exception.
    auto& without = Object("Rock").AddComponent<AnimationController>();
    world.Tick();
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    controller.PlayAnimation("Attack");
    // The state changes within the call itself; no frame runs in between.
    EXPECT_EQ(animator.CurrentStateName(), "Attack");
    without.PlayAnimation("Attack");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning) + log.Count(Engine::LogLevel::Exception), 0);
}

}  // namespace
