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

class Label : public Component {};
class Panel : public Component {
protected:
    void Awake() override { ++awakened; }

public:
    int awakened = 0;
};

// Building 10,000 small trees from a template (a row of a list: an object
// with eleven descendants, two or three components each, three levels
// deep), their wakes and the first frame that starts them.
void BM_InstantiateRows10k(benchmark::State& state) {
    Prefab row{"Row", [](GameObject& root) {
                   root.AddComponent<Panel>();
                   root.AddComponent<Label>();
                   for (int cell = 0; cell < 3; ++cell) {
                       GameObject& group = root.GetWorld().CreateObject("Cell", &root);
                       group.AddComponent<Panel>();
                       group.AddComponent<Label>();
                       for (int part = 0; part < 3; ++part) {
                           GameObject& leaf = root.GetWorld().CreateObject("Part", &group);
                           leaf.AddComponent<Panel>();
                           leaf.AddComponent<Label>();
                           if (part == 0) leaf.AddComponent<Counter>();
                       }
                   }
               }};
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        GameObject& list = world->CreateObject("List");
        state.ResumeTiming();
        for (int i = 0; i < 10000; ++i) world->Instantiate(row, &list);
        world->Tick();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateRows10k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
