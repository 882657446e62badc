#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_scheduler.h"
#include "engine/tasks/task_scope.h"
#include "engine/tasks/waits.h"

using namespace Engine;

namespace {

// A task that awaits the next frame again and again: every frame resumes its
// pending continuation once.
Task<> EveryFrame(const bool* stop, int64_t* resumes) {
    while (!*stop) {
        co_await NextFrame();
        ++*resumes;
    }
}

// One frame that resumes `count` pending task continuations (each then waits
// for the following frame again).
void BM_ResumePendingContinuationsInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    bool stop = false;
    int64_t resumes = 0;
    for (int i = 0; i < count; ++i) EveryFrame(&stop, &resumes).Forget();
    world.Tick();  // warm the wait lists
    resumes = 0;
    for (auto _ : state) world.Tick();
    if (resumes != static_cast<int64_t>(count) * state.iterations()) state.SkipWithError("a continuation was missed");
    state.counters["continuations"] = benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate);
    stop = true;
    world.Tick();
}
BENCHMARK(BM_ResumePendingContinuationsInOneFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same for a chain two tasks deep: the leaf wait completes and its
// awaiter continues inside that completion.
Task<> Leaf() { co_await NextFrame(); }
Task<> Nested(const bool* stop) {
    while (!*stop) co_await Leaf();
}
void BM_ResumeNestedContinuationsInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    bool stop = false;
    for (int i = 0; i < count; ++i) Nested(&stop).Forget();
    world.Tick();
    for (auto _ : state) world.Tick();
    stop = true;
    world.Tick();
}
BENCHMARK(BM_ResumeNestedContinuationsInOneFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// Components that each spawn a waiting task into their own scope, then are
// destroyed: the scopes end their work where it waits.
class Spawner : public Component {};
void BM_SpawnIntoComponentScopesAndDestroy(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    bool stop = false;
    int64_t resumes = 0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            auto& spawner = world.CreateObject("spawner").AddComponent<Spawner>();
            TaskScope::Of(spawner).Spawn(EveryFrame(&stop, &resumes));
        }
        for (GameObject* root : world.Roots()) world.Destroy(*root);
        world.Tick();
    }
    if (world.System<TaskScheduler>().PendingCount() != 0) state.SkipWithError("a scope left work behind");
}
BENCHMARK(BM_SpawnIntoComponentScopesAndDestroy)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
