// One contact step over a tall column of 20,000 box colliders that share
// one x range (as a long scrolling list of blocks does), with a few frozen
// bodies among them, or with a frozen body on every box.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

using Engine::GameObject;

constexpr int COLUMN = 20000;

struct Column {
    Engine::World world;
    Engine::Physics& physics = world.System<Engine::Physics>();

    // A body on every `bodyEvery`-th box; boxes 1 apart and 1.2 tall, so
    // each overlaps its neighbours.
    explicit Column(int bodyEvery) {
        world.GetClock().SetVirtual(1.0 / 60);
        for (int i = 0; i < COLUMN; ++i) {
            GameObject& o = world.CreateObject("box");
            o.GetTransform().SetPosition({0, static_cast<float>(i), 0});
            o.AddComponent<Engine::BoxCollider>().SetSize({4, 1.2f, 1});
            if (i % bodyEvery == 0) {
                auto& body = o.AddComponent<Engine::Rigidbody>();
                body.SetUseGravity(false);
                body.SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
            }
        }
        world.Tick();
    }
};

void BM_ColumnContacts(benchmark::State& state) {
    Column column(static_cast<int>(state.range(0)));
    for (auto _ : state) column.physics.StepContacts();
    state.counters["contacts"] = static_cast<double>(column.physics.ContactCount());
}
// 8 bodies in the column; a body on every box.
BENCHMARK(BM_ColumnContacts)->Arg(COLUMN / 8)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
