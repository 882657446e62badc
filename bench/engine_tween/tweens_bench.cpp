#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

// One frame's cost of advancing many running tweens on distinct targets.
static void BM_AdvanceTweens(benchmark::State& state) {
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    auto& tweens = world.System<Engine::Tweens>();
    const int count = static_cast<int>(state.range(0));
    std::vector<Engine::Transform*> targets;
    for (int i = 0; i < count; ++i) targets.push_back(&world.CreateObject("Target").GetTransform());
    // Long enough that none ends while measured.
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0)
            tweens.MoveLocal(*targets[i], {100.0f, 50.0f, 0.0f}, 1e6f);
        else
            tweens.ScaleTo(*targets[i], {2.0f, 2.0f, 2.0f}, 1e6f).SetEase(Engine::Ease::OutElastic);
    }
    world.Tick();  // a frame time to advance by
    for (auto _ : state) tweens.RunPhase(Engine::FramePhase::Tweens);
    state.SetItemsProcessed(state.iterations() * count);
    benchmark::DoNotOptimize(targets.front()->LocalPosition());
}
BENCHMARK(BM_AdvanceTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);
