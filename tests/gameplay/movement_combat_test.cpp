/*
 * Runs the gameplay components for player, camera, enemy, navigation, tower, projectile and
 * spawner inside a small world and checks where things end up, what is logged and what health is
 * left. Tests set fields or input axes, advance the world by a counted number of frames, then
 * compare with values worked out from speed and step. Movement tests mostly run at 1/60 s, while
 * most combat tests use 0.25 s. Destroyed objects disappear at the end of a frame, so several
 * tests tick once more before looking for them.
 */
#include <cmath>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "gameplay/camera_follow.h"
#include "gameplay/enemy_ai.h"
#include "gameplay/health_system.h"
#include "gameplay/minion_spawner.h"
#include "gameplay/pathfinding.h"
#include "gameplay/player_controller.h"
#include "gameplay/projectile.h"
#include "gameplay/tower_attack.h"
#include "tests/gameplay/kit_fixture.h"

using Engine::GameObject;
using Engine::Vector3;

namespace {

// The tolerance holds for each axis by itself. Callers loosen it where rounding adds up over many
// frames.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Player ----

struct SteerCase {
    const char* name;
    float vertical, horizontal;
    int frames;  // of 1/60 s
    Vector3 position;
    Vector3 forward;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }

class SteerCases : public KitTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerCases, AxesMoveAlongForwardAndTurnAboutUp) {
    const SteerCase& c = GetParam();
    GameObject& hero = Object("Player");
    hero.AddComponent<PlayerController>();
    // An axis keeps its value until it is set again, so one call covers all the frames.
    world.GetInput().SetAxis("Vertical", c.vertical);
    world.GetInput().SetAxis("Horizontal", c.horizontal);
    world.Tick(c.frames);
    ExpectNear(hero.GetTransform().Position(), c.position, 1e-3f);
    ExpectNear(hero.GetTransform().Forward(), c.forward, 1e-3f);
}

// Expected values follow from 5 units and 720 degrees a second. Seven frames at full axis turn 7 /
// 60 * 720 = 84 degrees, which is the 1.4660766 radians below; 15 frames at half axis turn 0.25 *
// 360 = 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    Kit, SteerCases,
    ::testing::Values(SteerCase{"ForwardOneSecond", 1, 0, 60, {0, 0, 5}, {0, 0, 1}},
                      SteerCase{"HalfBackwards", -0.5f, 0, 60, {0, 0, -2.5f}, {0, 0, 1}},
                      // 720 degrees per second: a quarter turn in 1/8 s at full axis.
                      SteerCase{"QuarterTurnRight", 0, 1, 7, {0, 0, 0}, {std::sin(1.4660766f), 0, std::cos(1.4660766f)}},
                      SteerCase{"QuarterTurnLeftAtHalfAxis", 0, -0.5f, 15, {0, 0, 0}, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, PlayerWalksAlongItsTurnedForwardAndStopsWithTime) {
    GameObject& hero = Object("Player");
    // A quarter turn about up points forward along +x, so movement along a fixed world z would
    // fail here. Speed 6 for half a second gives 3 units.
    hero.GetTransform().SetRotation(Engine::Quaternion::AngleAxis(90, Engine::Vector3::Up()));
    hero.AddComponent<PlayerController>().moveSpeed = 6;
    world.GetInput().SetAxis("Vertical", 1);
    world.Tick(30);
    ExpectNear(hero.GetTransform().Position(), {3, 0, 0}, 1e-3f);
    // The axis is still held at 1, so standing still can only come from the frozen time.
    world.GetClock().SetTimeScale(0);
    world.Tick(30);
    ExpectNear(hero.GetTransform().Position(), {3, 0, 0}, 1e-3f);
}

// ---- Camera ----

struct FollowCase {
    const char* name;
    double step;
    float expectedFraction;  // of the gap covered in one frame
};
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }

// Doesn't use KitTest, because the step comes from the parameter and the test body builds its
// world with it.
class FollowCases : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowCases, CoversTheClampedPartOfTheGapEachFrame) {
    const FollowCase& c = GetParam();
    TestSupport::TestWorld test(c.step);
    GameObject& target = test.world.CreateObject("Player");
    target.GetTransform().SetPosition({12, 0, 0});
    GameObject& camera = test.world.CreateObject("Camera");
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.target = &target;
    follow.offset = {0, 6, 0};
    test.world.Tick();
    // The camera starts at the origin, so the gap is the target's position plus the offset, (12,
    // 6, 0).
    ExpectNear(camera.GetTransform().Position(), Vector3{12, 6, 0} * c.expectedFraction);
}

INSTANTIATE_TEST_SUITE_P(Kit, FollowCases,
                         ::testing::Values(FollowCase{"SixtyFps", 1.0 / 60, 1.0f / 12}, FollowCase{"TenFps", 0.1, 0.5f},
                                           FollowCase{"FiveFpsJumps", 0.2, 1}, FollowCase{"TwoFpsClamped", 0.5, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Moves its object in Update, before the camera's LateUpdate.
class Runner : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

protected:
    // One unit a frame whatever the step, which keeps the expected positions whole.
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + Vector3{1, 0, 0}); }
};

TEST_F(KitTest, CameraFollowsWhereTheTargetEndsTheFrameAndIgnoresAMissingTarget) {
    // Created before its target, so following without a frame's delay can't come from the order of
    // creation.
    GameObject& camera = Object("Camera");
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.followSpeed = 60;  // factor 1 at 60 fps
    GameObject& target = Object("Player");
    target.AddComponent<Runner>();
    follow.target = &target;
    world.Tick();
    // Were the camera to move before the target's Update, it would still be at 0.
    ExpectNear(camera.GetTransform().Position(), {1, 0, 0});
    world.Destroy(target);
    // The target still runs in the first of these frames and takes the camera to 2; in the second
    // it is gone and the camera has to stay there.
    world.Tick(2);
    ExpectNear(camera.GetTransform().Position(), {2, 0, 0});
}

// ---- Enemy ----

struct ChaseCase {
    const char* name;
    float startX;
    float attackRange;
    bool attacks;
    float endX;
};
void PrintTo(const ChaseCase& c, std::ostream* os) { *os << c.name; }

class ChaseCases : public KitTest, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(ChaseCases, MovesBeyondRangeAndAttacksWithinIt) {
    // Only one frame is run, so the end position shows a single step of 3 / 60 = 0.05 units, or
    // none for an attacker.
    const ChaseCase& c = GetParam();
    GameObject& hero = Object("Player");
    GameObject& orc = Object("Enemy", {c.startX, 0, 0});
    auto& ai = orc.AddComponent<EnemyAI>();
    ai.target = &hero;
    ai.attackRange = c.attackRange;
    world.Tick();
    EXPECT_EQ(TakeInfo(), c.attacks ? Lines{"Enemy is attacking Player!"} : Lines{});
    Vector3 p = orc.GetTransform().Position();
    EXPECT_NEAR(p.x, c.endX, 1e-5f);
    // Normalising a zero direction by dividing by its length would give NaN; y and z are checked
    // here too, as the line above sees only x.
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

// The range includes its limit: at exactly 2 the enemy attacks, at 2.001 it moves. A distance of 0
// is still beyond a range of -1, which is how the last case reaches the movement code on top of
// its target.
INSTANTIATE_TEST_SUITE_P(
    Kit, ChaseCases,
    ::testing::Values(ChaseCase{"ExactlyAtRangeAttacks", 2, 2, true, 2},
                      ChaseCase{"AHairBeyondMoves", 2.001f, 2, false, 2.001f - 3.0f / 60},
                      ChaseCase{"FarMovesAtSpeed", 10, 2, false, 10 - 3.0f / 60},
                      // On top of the target with a negative range: it "moves"
                      // along the zero direction and stays put.
                      ChaseCase{"OnTopWithNegativeRangeStays", 0, -1, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitTest, EnemyAttacksEveryFrameWhileInRange) {
    GameObject& hero = Object("Player");
    auto& ai = Object("Enemy", {1, 0, 0}).AddComponent<EnemyAI>();
    ai.target = &hero;
    world.Tick(3);
    // One line a frame: the attack has no cool-down.
    EXPECT_EQ(TakeInfo().size(), 3u);
}

// ---- Navigation wrapper ----

TEST_F(KitTest, PathfindingDrivesTheAgentOnItsOwnObjectOnly) {
    GameObject& walker = Object("Walker");
    auto& agent = walker.AddComponent<Engine::NavMeshAgent>();
    auto& path = walker.AddComponent<Pathfinding>();
    auto& lone = Object("Lone").AddComponent<Pathfinding>();
    world.Tick();
    path.SetDestination({7, 0, 0});
    // This object has no agent, so the call must have no effect, and it must not reach the
    // walker's agent either.
    lone.SetDestination({7, 0, 0});
    EXPECT_TRUE(agent.HasPath());
    EXPECT_EQ(agent.Destination(), (Vector3{7, 0, 0}));
    // Two seconds for 7 units, enough for an average speed of 3.5 units a second.
    world.Tick(120);
    ExpectNear(walker.GetTransform().Position(), {7, 0, 0});
    ExpectNear(world.Find("Lone")->GetTransform().Position(), {0, 0, 0});
}

// ---- Tower and projectile ----

class CombatTest : public KitTest {
protected:
    // A quarter second is exact in binary, so game times such as 1.75 and 2.0 add up without
    // rounding and the comparisons at the end of a cool-down are exact.
    explicit CombatTest(double step = 0.25) : KitTest(step) {}

    // The collider is what the tower's range picks up, and the tag decides whether the object is a
    // target. Passing another tag makes an obstacle that must be ignored.
    GameObject& Enemy(const std::string& name, Vector3 position, const std::string& tag = "Enemy") {
        GameObject& o = Object(name, position);
        o.SetTag(tag);
        o.AddComponent<Engine::SphereCollider>();
        return o;
    }
    // With the default speed of 0 the shots stay at the fire point and don't reach distant
    // targets, so tests can count them.
    TowerAttack& Tower(float projectileSpeed = 0) {
        GameObject& tower = Object("Tower");
        GameObject& fire = world.CreateObject("FirePoint", &tower);
        fire.GetTransform().SetLocalPosition({0, 2, 0});
        // Turned away from the tower's own rotation, so a test can tell which of the two a shot
        // has taken.
        fire.GetTransform().SetLocalRotation(Engine::Quaternion::AngleAxis(45, Vector3::Up()));
        auto& attack = tower.AddComponent<TowerAttack>();
        attack.firePoint = &fire;
        // The speed is captured by value because the builder runs on later frames, after this
        // function has returned.
        attack.projectilePrefab = {"Projectile", [projectileSpeed](GameObject& root) {
                                       root.AddComponent<Projectile>().speed = projectileSpeed;
                                   }};
        return attack;
    }
    std::vector<Projectile*> Projectiles() { return world.FindObjectsOfType<Projectile>(); }
};

TEST_F(CombatTest, ShootsTheFirstListedEnemyOncePerCooldown) {
    Enemy("Wall", {1, 0, 0}, "Untagged");
    // Listed before the nearer enemy, so picking the closest would fail the test. The one at 11
    // stays out: its sphere of 0.5 ends at 10.5, beyond the range of 10.
    GameObject& far = Enemy("Far", {9, 0, 0});
    Enemy("Near", {2, 0, 0});
    Enemy("Outside", {11, 0, 0});
    TowerAttack& tower = Tower();
    world.Tick();  // now 0 >= nextAttackTime 0
    auto shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->Target(), &far);
    EXPECT_EQ(shots[0]->GetGameObject().Name(), "Projectile");
    // The fire point gives the shot its place and rotation but doesn't become its parent.
    EXPECT_EQ(shots[0]->GetGameObject().Parent(), nullptr);
    ExpectNear(shots[0]->GetTransform().Position(), {0, 2, 0});
    EXPECT_EQ(shots[0]->GetTransform().Rotation(), Engine::Quaternion::AngleAxis(45, Vector3::Up()));
    EXPECT_EQ(tower.NextAttackTime(), 2.0f);
    world.Tick(7);  // up to 1.75
    EXPECT_EQ(Projectiles().size(), 1u);
    world.Tick();  // 2.0: the cool-down is over (>=)
    EXPECT_EQ(Projectiles().size(), 2u);
    EXPECT_EQ(tower.NextAttackTime(), 4.0f);
}

TEST_F(CombatTest, WithoutEnemiesTheTowerWaitsAndShootsTheFrameOneEnters) {
    TowerAttack& tower = Tower();
    GameObject& runner = Enemy("Runner", {30, 0, 0});
    // The first frame runs at time 0, so 13 frames end at 12 * 0.25 = 3.0.
    world.Tick(13);  // to 3.0
    // Looking for a target in vain must not start the cool-down, or the shot below would come
    // late.
    EXPECT_EQ(tower.NextAttackTime(), 0.0f);
    EXPECT_TRUE(Projectiles().empty());
    runner.GetTransform().SetPosition({10.4f, 0, 0});  // its sphere of 0.5 touches the range
    world.Tick();
    EXPECT_EQ(Projectiles().size(), 1u);
    // Fired at 3.25, plus the cool-down of 2.
    EXPECT_EQ(tower.NextAttackTime(), 5.25f);
}

TEST_F(CombatTest, TowerShotsStopWhileTimeIsFrozen) {
    Enemy("Orc", {3, 0, 0});
    Tower();
    world.Tick();
    world.GetClock().SetTimeScale(0);
    // At normal speed these 40 frames would be 10 seconds, time for several more shots.
    world.Tick(40);
    EXPECT_EQ(Projectiles().size(), 1u);
}

// At 60 frames per second a projectile of speed 10 moves 1/6 a frame, less
// than twice the hit distance, so it cannot step over its target for ever.
class CombatTest60 : public CombatTest {
protected:
    CombatTest60() : CombatTest(1.0 / 60) {}
};

TEST_F(CombatTest60, ProjectileHomesInAndDamagesTheTargetsHealth) {
    GameObject& orc = Enemy("Orc", {5, 0, 0});
    auto& health = orc.AddComponent<HealthSystem>();
    Tower(10);  // fire point at (0, 2, 0): 5.385 away
    world.Tick();  // fired (the copy starts moving next frame)
    // 31 frames of 1/6 cover 5.167 of the 5.385 units, leaving 0.22; the next frame leaves 0.05,
    // under the hit distance of 0.1.
    world.Tick(31);  // 5.17 covered
    EXPECT_EQ(health.currentHealth, 100);
    EXPECT_EQ(Projectiles().size(), 1u);
    world.Tick();  // 5.33 covered: within 0.1
    EXPECT_EQ(health.currentHealth, 80);
    world.Tick();
    EXPECT_TRUE(Projectiles().empty());
}

struct HitCase {
    const char* name;
    float targetX;  // the projectile starts at 0 and moves 0.5 in a frame
    bool hits;
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitCases : public CombatTest, public ::testing::WithParamInterface<HitCase> {};

// The distance is judged after the move: a target at 0.625 is 0.125 away by then and is missed,
// one at 0.5625 is 0.0625 away and loses 20 health. With the target at 0 the move must not carry
// the shot off it.
TEST_P(HitCases, HitsOnlyWhenCloserThanATenthAfterTheMove) {
    const HitCase& c = GetParam();
    GameObject& target = Object("Target", {c.targetX, 0, 0});
    auto& health = target.AddComponent<HealthSystem>();
    GameObject& shot = Object("Projectile");
    auto& projectile = shot.AddComponent<Projectile>();
    projectile.speed = 2;
    projectile.SetTarget(&target);
    world.Tick();
    EXPECT_EQ(health.currentHealth, c.hits ? 80 : 100);
    world.Tick(0);
    EXPECT_EQ(world.Find("Projectile") == nullptr, c.hits);
}

INSTANTIATE_TEST_SUITE_P(Kit, HitCases,
                         ::testing::Values(HitCase{"EighthLeftMisses", 0.625f, false},
                                           HitCase{"SixteenthLeftHits", 0.5625f, true},
                                           HitCase{"ExactArrivalHits", 0.5f, true},
                                           HitCase{"AlreadyOnTopHits", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, ProjectileWhoseTargetIsDestroyedInFlightVanishesNextFrame) {
    // Too far to be reached in these few frames, so the projectile can't vanish by hitting it.
    GameObject& orc = Object("Orc", {100, 0, 0});
    auto& health = orc.AddComponent<HealthSystem>();
    auto& projectile = Object("Projectile").AddComponent<Projectile>();
    projectile.SetTarget(&orc);
    world.Tick();
    world.Destroy(orc);
    world.Tick();  // the target goes at the end of this frame
    EXPECT_NE(world.Find("Projectile"), nullptr);
    // Now the projectile finds its target gone and removes itself.
    world.Tick();
    EXPECT_EQ(world.Find("Projectile"), nullptr);
    (void)health;
}

TEST_F(CombatTest, ProjectileWithoutTargetOrHealthJustDisappears) {
    // Within the hit distance of 0.1 from the start, but without a HealthSystem to take the
    // damage.
    GameObject& rock = Object("Rock", {0.05f, 0, 0});
    auto& aimed = Object("Aimed").AddComponent<Projectile>();
    aimed.SetTarget(&rock);
    Object("Stray").AddComponent<Projectile>();
    world.Tick();
    world.Tick();
    EXPECT_EQ(world.Find("Aimed"), nullptr);
    EXPECT_EQ(world.Find("Stray"), nullptr);
    EXPECT_NE(world.Find("Rock"), nullptr);
    // Neither the missing health nor the missing target may raise an exception.
    EXPECT_TRUE(Kinds(Engine::LogLevel::Exception).empty());
}

// ---- Spawner ----

TEST_F(CombatTest, SpawnerCreatesAMinionAtOnceAndThenEveryInterval) {
    GameObject& spawner = Object("Spawner");
    GameObject& point = world.CreateObject("SpawnPoint", &spawner);
    point.GetTransform().SetLocalPosition({4, 0, 1});
    point.GetTransform().SetLocalRotation(Engine::Quaternion::AngleAxis(180, Vector3::Up()));
    auto& spawn = spawner.AddComponent<MinionSpawner>();
    spawn.spawnPoint = &point;
    spawn.minionPrefab = {"Minion", [](GameObject& root) { root.AddComponent<HealthSystem>(); }};
    // Minions are the only objects here with a HealthSystem, so counting these counts the minions.
    auto count = [&] { return world.FindObjectsOfType<HealthSystem>().size(); };
    world.Tick();
    ASSERT_EQ(count(), 1u);
    GameObject* first = world.Find("Minion");
    // The spawn point is a child of the spawner, yet the minion stands at the top level, with the
    // point's world position and rotation.
    EXPECT_EQ(first->Parent(), nullptr);
    ExpectNear(first->GetTransform().Position(), {4, 0, 1});
    EXPECT_EQ(first->GetTransform().Rotation(), Engine::Quaternion::AngleAxis(180, Vector3::Up()));
    spawn.spawnInterval = 1;  // read once at set-up: no effect
    world.Tick(19);           // to 4.75
    EXPECT_EQ(count(), 1u);
    world.Tick();  // 5.0
    EXPECT_EQ(count(), 2u);
    world.GetClock().SetTimeScale(0);
    // Frozen time must not count towards the interval of 5 seconds; at normal speed these frames
    // would bring two more minions.
    world.Tick(40);
    EXPECT_EQ(count(), 2u);
    world.GetClock().SetTimeScale(1);
    // From 5.0 to 10.0, when the third one is due.
    world.Tick(20);
    EXPECT_EQ(count(), 3u);
}

}  // namespace
