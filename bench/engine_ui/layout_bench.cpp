#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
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

// A scrolled list of 10,000 rows as a catalogue page makes them: under a
// vertical group that stretches them across and fits its height to them,
// each row holds an icon, a name, a hidden badge with a mark and a chevron.
struct RowList {
    struct Part {
        Engine::RectTransform* rect;
        Engine::Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
    };
    Engine::GameObject* content = nullptr;
    std::vector<Part> parts;  // in the order a template places them
};

RowList MakeRowList(Engine::World& world, int rows) {
    RowList list;
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& view = world.CreateObject("View", &canvas);
    Engine::RectTransform::Of(view).Stretch();
    list.content = &world.CreateObject("Content", &view);
    auto& content = Engine::RectTransform::Of(*list.content);
    content.SetPivot({0.5f, 1});
    content.SetAnchorMin({0, 1});
    content.SetAnchorMax({1, 1});
    content.SetSizeDelta({0, 0});
    auto& group = list.content->AddComponent<Engine::VerticalLayoutGroup>();
    group.SetPadding({40, 40, 20, 40});
    group.SetSpacing(28);
    group.SetStretchChildrenAcross(true);
    group.SetFitSizeToChildren(true);
    auto part = [&](Engine::GameObject& parent, const char* name, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                    Engine::Vector2 offsetMin, Engine::Vector2 offsetMax) -> Engine::GameObject& {
        auto& object = world.CreateObject(name, &parent);
        list.parts.push_back({&object.AddComponent<Engine::RectTransform>(), anchorMin, anchorMax, offsetMin, offsetMax});
        return object;
    };
    for (int r = 0; r < rows; ++r) {
        auto& row = world.CreateObject("Row", list.content);
        Engine::RectTransform::Of(row).SetSizeDelta({0, 220});
        part(row, "Icon", {0, 0.5f}, {0, 0.5f}, {26, -84}, {194, 84});
        part(row, "Name", {0, 0}, {1, 1}, {228, 0}, {-202, 0});
        auto& badge = part(row, "Badge", {1, 0.5f}, {1, 0.5f}, {-192, -36}, {-120, 36});
        part(badge, "Mark", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        badge.SetActive(false);
        part(row, "Chevron", {1, 0}, {1, 1}, {-110, 0}, {-20, 0});
    }
    return list;
}

void Place(const RowList::Part& part) {
    part.rect->SetAnchorMin(part.anchorMin);
    part.rect->SetAnchorMax(part.anchorMax);
    part.rect->SetOffsetMin(part.offsetMin);
    part.rect->SetOffsetMax(part.offsetMax);
}

// Placing the parts of 10,000 new rows by anchors and offsets.
void BM_PlaceNewRows10k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>();
        RowList list = MakeRowList(*world, 10000);
        state.ResumeTiming();
        for (const RowList::Part& part : list.parts) Place(part);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceNewRows10k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first frame's two layout passes over the new rows (its own, and the
// one before contacts): the list lays the rows out, the rows their parts.
void BM_FirstLayoutOfNewRows10k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<Engine::World>();
        RowList list = MakeRowList(*world, 10000);
        for (const RowList::Part& part : list.parts) Place(part);
        state.ResumeTiming();
        Engine::UiTree::Rebuild(*world);
        Engine::UiTree::Rebuild(*world);
        state.PauseTiming();
        const float width = Engine::RectTransform::Of(list.content->Child(0)).Size().x;
        world.reset();
        if (width != 1000) {
            state.SkipWithError(("rows laid out " + std::to_string(width) + " wide").c_str());
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLayoutOfNewRows10k)->Unit(benchmark::kMillisecond)->Iterations(5);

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
