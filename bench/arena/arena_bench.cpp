// The arena scene crowded with 1,000 minions and 20 towers: the frame's
// gameplay work (every component of the kit and the arena, physics queries
// and contacts, navigation, scheduled calls), and the world drawing pass.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <climits>

#include "arena/arena_scene.h"
#include "engine/core/world.h"
#include "engine/world_render/orthographic_camera.h"
#include "engine/world_render/world_draw_list.h"
#include "engine/world_render/world_painter.h"
#include "gameplay/health_system.h"
#include "gameplay/projectile.h"

namespace {

constexpr int MINIONS = 1000;
constexpr int TOWERS = 20;

struct CrowdedArena {
    Engine::World world;

    CrowdedArena() {
        world.GetClock().SetVirtual(1.0 / 60);
        world.BuildScene([](Engine::World& w) {
            Arena::BuildArena(w, {.extraMinions = MINIONS, .towers = TOWERS, .killsToWin = INT_MAX});
        });
        // First frames: every Start has run and the first volleys fly.
        world.Tick(120);
    }
};

void BM_ArenaFrame1000Minions20Towers(benchmark::State& state) {
    CrowdedArena arena;
    for (auto _ : state) arena.world.Tick();
    state.counters["minions"] = static_cast<double>(arena.world.FindObjectsOfType<HealthSystem>().size() - 2);
    state.counters["projectiles"] = static_cast<double>(arena.world.FindObjectsOfType<Projectile>().size());
}
BENCHMARK(BM_ArenaFrame1000Minions20Towers)->Unit(benchmark::kMillisecond);

// The top-down camera's draw list of the same crowd (no pixels).
void BM_ArenaDrawList(benchmark::State& state) {
    CrowdedArena arena;
    auto* camera = Engine::OrthographicCamera::Find(arena.world);
    Engine::Vector2 screen{1080, 2400};
    size_t shapes = 0;
    for (auto _ : state) shapes = Engine::BuildWorldDrawList(arena.world, *camera, screen).size();
    state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_ArenaDrawList)->Unit(benchmark::kMillisecond);

// What a window reads every frame, still or not, to know whether the world
// changed on screen.
void BM_ArenaWorldSignature(benchmark::State& state) {
    CrowdedArena arena;
    for (auto _ : state) benchmark::DoNotOptimize(Engine::WorldPainter::Signature(arena.world));
}
BENCHMARK(BM_ArenaWorldSignature)->Unit(benchmark::kMillisecond);

// Drawing the world into a 1080 x 2400 software surface.
void BM_ArenaWorldPaint(benchmark::State& state) {
    CrowdedArena arena;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 2400, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Engine::WorldPainter painter;
    int drawn = 0;
    for (auto _ : state) drawn = painter.Paint(renderer, arena.world);
    state.counters["shapes"] = drawn;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ArenaWorldPaint)->Unit(benchmark::kMillisecond);

// The same drawn at a phone-shaped window's size (415 x 922 on a 1280 x 1024
// desktop), as a window draws it.
void BM_ArenaWorldPaintAtWindowSize(benchmark::State& state) {
    CrowdedArena arena;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 415, 922, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetScale(renderer, 922.0f / 2400, 922.0f / 2400);
    Engine::WorldPainter painter;
    int drawn = 0;
    for (auto _ : state) drawn = painter.Paint(renderer, arena.world);
    state.counters["shapes"] = drawn;
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_ArenaWorldPaintAtWindowSize)->Unit(benchmark::kMillisecond);

}  // namespace
