#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tree.h"

namespace {

// A canvas with 100 list panels of 99 rows (an image with a label in every
// third row): 10,000 interface objects in all.
void BuildTree(Engine::World& world) {
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    int objects = 1;
    for (int p = 0; p < 100; ++p) {
        auto& panel = world.CreateObject("Panel", &canvas);
        auto& rect = panel.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 1});
        auto& list = panel.AddComponent<Engine::VerticalLayoutGroup>();
        list.SetPadding({10, 10, 20, 20});
        list.SetSpacing(8);
        list.SetStretchChildrenAcross(true);
        list.SetFitSizeToChildren(true);
        ++objects;
        for (int r = 0; r < 99 && objects < 10000; ++r) {
            auto& row = world.CreateObject("Row", &panel);
            row.AddComponent<Engine::RectTransform>().SetSizeDelta({200, 120});
            row.AddComponent<Engine::Image>();
            ++objects;
            if (r % 3 == 0 && objects < 10000) {
                auto& label = world.CreateObject("Label", &row);
                label.AddComponent<Engine::RectTransform>().Stretch();
                label.AddComponent<Engine::Text>().SetText("Row");
                ++objects;
                ++r;
            }
        }
    }
}

// A frame's layout pass when nothing changed since the last one.
void BM_LayoutPass(benchmark::State& state) {
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    BuildTree(world);
    for (auto _ : state) Engine::UiTree::Rebuild(world);
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMillisecond);

// The pass after one row changed its height: the whole tree is laid out.
void BM_LayoutPassAfterAChange(benchmark::State& state) {
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    BuildTree(world);
    Engine::UiTree::Rebuild(world);
    auto& row = Engine::RectTransform::Of(*world.Find("Row"));
    float height = 120;
    for (auto _ : state) {
        height = height == 120 ? 121 : 120;
        row.SetSizeDelta({200, height});
        Engine::UiTree::Rebuild(world);
    }
}
BENCHMARK(BM_LayoutPassAfterAChange)->Unit(benchmark::kMillisecond);

// The renderer's walk: screen corners, alpha and clipping of every object.
void BM_VisitInDrawOrder(benchmark::State& state) {
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    BuildTree(world);
    Engine::UiTree::Rebuild(world);
    for (auto _ : state) {
        size_t count = 0;
        Engine::UiTree::VisitInDrawOrder(world, [&](const Engine::UiElement& e) { count += e.screenRect.width > 0; });
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_VisitInDrawOrder)->Unit(benchmark::kMillisecond);

// The drawing's walk: only what reaches a 1080x2400 screen.
void BM_VisitCulledToScreen(benchmark::State& state) {
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    BuildTree(world);
    Engine::UiTree::Rebuild(world);
    const Engine::Rect screen{0, 0, 1080, 2400};
    for (auto _ : state) {
        size_t count = 0;
        Engine::UiTree::VisitInDrawOrder(world, screen, [&](const Engine::UiElement&) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_VisitCulledToScreen)->Unit(benchmark::kMillisecond);

void BM_LayoutAndVisit(benchmark::State& state) {
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    BuildTree(world);
    for (auto _ : state) {
        Engine::UiTree::Rebuild(world);
        size_t count = 0;
        Engine::UiTree::VisitInDrawOrder(world, [&](const Engine::UiElement&) { ++count; });
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_LayoutAndVisit)->Unit(benchmark::kMillisecond);

void BM_HitTest(benchmark::State& state) {
    Engine::World world;
    world.GetClock().SetVirtual(1.0 / 60.0);
    BuildTree(world);
    Engine::UiTree::Rebuild(world);
    for (auto _ : state) benchmark::DoNotOptimize(Engine::UiTree::HitTest(world, {540, 1200}));
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMillisecond);

}  // namespace
