// Per-frame dispatch and object churn of the engine core.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

using namespace Engine;

namespace {

class Counter : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// One frame with 10,000 components that have a per-frame hook.
void BM_FrameDispatch10k(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("o").AddComponent<Counter>();
    world.Tick();
    for (auto _ : state) world.Tick();
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMillisecond);

// One frame with 10,000 components that opted in to no per-frame hook.
void BM_FrameIdle10k(benchmark::State& state) {
    World world;
    for (int i = 0; i < 10000; ++i) world.CreateObject("o").AddComponent<Component>();
    world.Tick();
    for (auto _ : state) world.Tick();
}
BENCHMARK(BM_FrameIdle10k)->Unit(benchmark::kMillisecond);

// Creating 100,000 objects with a component and destroying them at the end of a frame.
void BM_CreateDestroy100k(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) world.CreateObject("o").AddComponent<Counter>();
        for (GameObject* root : world.Roots()) world.Destroy(*root);
        world.Tick();
    }
}
BENCHMARK(BM_CreateDestroy100k)->Unit(benchmark::kMillisecond);

}  // namespace
