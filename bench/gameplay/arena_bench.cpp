// Per-frame work of the gameplay kit in an arena of 1,000 minions and 20
// towers: minions chase, towers query the physics for enemies and fire
// homing projectiles that damage the minions.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "gameplay/enemy_ai.h"
#include "gameplay/health_system.h"
#include "gameplay/projectile.h"
#include "gameplay/tower_attack.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

constexpr int MINIONS = 1000;
constexpr int TOWERS = 20;
constexpr float ARENA = 100;

struct Arena {
    Engine::World world;

    explicit Arena(float towerCooldown) {
        world.GetClock().SetVirtual(1.0 / 60);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(0, ARENA);
        // Far away, so that minions walk all through the run and never stop to attack.
        GameObject& player = world.CreateObject("Player");
        player.GetTransform().SetPosition({ARENA / 2, 0, 10000});
        for (int i = 0; i < MINIONS; ++i) {
            GameObject& minion = world.CreateObject("Minion");
            minion.SetTag("Enemy");
            minion.GetTransform().SetPosition({place(random), 0, place(random)});
            minion.AddComponent<Engine::SphereCollider>();
            minion.AddComponent<HealthSystem>().maxHealth = 1 << 30;
            auto& ai = minion.AddComponent<EnemyAI>();
            ai.target = &player;
        }
        Engine::Prefab projectile{"Projectile", [](GameObject& root) { root.AddComponent<Projectile>(); }};
        for (int i = 0; i < TOWERS; ++i) {
            GameObject& tower = world.CreateObject("Tower");
            tower.GetTransform().SetPosition({(i % 5) * 20.0f + 10, 0, (i / 5) * 20.0f + 10});
            auto& attack = tower.AddComponent<TowerAttack>();
            attack.attackCooldown = towerCooldown;
            attack.firePoint = &tower;
            attack.projectilePrefab = projectile;
        }
        // Settle: first frames, first volleys in flight.
        world.Tick(120);
    }
};

void RunArena(benchmark::State& state, float cooldown) {
    Arena arena(cooldown);
    for (auto _ : state) arena.world.Tick();
    state.counters["projectiles"] = static_cast<double>(arena.world.FindObjectsOfType<Projectile>().size());
}

// Towers fire every frame: 20 sphere queries over 1,000 colliders a frame.
void BM_ArenaFrameTowersAlwaysReady(benchmark::State& state) { RunArena(state, 0); }
BENCHMARK(BM_ArenaFrameTowersAlwaysReady)->Unit(benchmark::kMillisecond);

// The default two-second cool-down.
void BM_ArenaFrameDefaultCooldown(benchmark::State& state) { RunArena(state, 2); }
BENCHMARK(BM_ArenaFrameDefaultCooldown)->Unit(benchmark::kMillisecond);

// One sphere query of radius 10 among 1,000 colliders.
void BM_OverlapSphere1000(benchmark::State& state) {
    Engine::World world;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(0, ARENA);
    for (int i = 0; i < MINIONS; ++i) {
        GameObject& o = world.CreateObject("Minion");
        o.GetTransform().SetPosition({place(random), 0, place(random)});
        o.AddComponent<Engine::SphereCollider>();
    }
    auto& physics = world.System<Engine::Physics>();
    for (auto _ : state) benchmark::DoNotOptimize(physics.OverlapSphere({50, 0, 50}, 10));
}
BENCHMARK(BM_OverlapSphere1000)->Unit(benchmark::kMicrosecond);

// Contact detection: 1,000 static boxes, 100 frozen bodies among them, one
// large floor under everything.
void BM_ContactStep(benchmark::State& state) {
    Engine::World world;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(0, ARENA);
    for (int i = 0; i < MINIONS; ++i) {
        GameObject& o = world.CreateObject("Static");
        o.GetTransform().SetPosition({place(random), 0, place(random)});
        o.AddComponent<Engine::BoxCollider>();
    }
    GameObject& floor = world.CreateObject("Floor");
    floor.AddComponent<Engine::BoxCollider>().SetSize({ARENA * 2, 0.2f, ARENA * 2});
    for (int i = 0; i < 100; ++i) {
        GameObject& o = world.CreateObject("Body");
        o.GetTransform().SetPosition({place(random), 0, place(random)});
        o.AddComponent<Engine::SphereCollider>();
        auto& body = o.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
    }
    auto& physics = world.System<Engine::Physics>();
    for (auto _ : state) physics.StepContacts();
    state.counters["contacts"] = static_cast<double>(physics.ContactCount());
}
BENCHMARK(BM_ContactStep)->Unit(benchmark::kMicrosecond);

}  // namespace
