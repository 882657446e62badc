// Drawing one 1080x2400 frame offscreen with 200 pictures and 200 labels, and
// telling a still frame from a changed one.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/draw_signature.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/sdl_session.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace Engine;

RectTransform& Place(GameObject& object, float x, float top, float w, float h) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, -top});
    return rect;
}

// A grid of 200 cells (10 x 20), each a 100x100 picture with a label below.
void BuildGrid(World& world) {
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto icon = Sprite::FromPicture("catalogue/icons/castle.png", 128, 128);
    auto badge = Sprite::FromPicture("pictures/demo/badge.png", 128, 128);
    for (int i = 0; i < 200; ++i) {
        float x = 8 + (i % 10) * 107.0f, top = 8 + (i / 10) * 119.0f;
        GameObject& image = world.CreateObject("Image" + std::to_string(i), &canvas);
        Place(image, x, top, 100, 90);
        image.AddComponent<Image>().SetSprite(i % 2 ? icon : badge);
        GameObject& label = world.CreateObject("Label" + std::to_string(i), &canvas);
        Place(label, x, top + 88, 100, 30);
        Text& text = label.AddComponent<Text>();
        text.SetText("Item " + std::to_string(i));
        text.SetFontSize(20);
        text.SetAlignment(TextAnchor::MiddleCenter);
    }
}

void BM_DrawFrame200Images200Labels(benchmark::State& state) {
    SdlSession sdl(SdlSession::Mode::Headless);
    World world;
    world.GetScreen().SetSize(1080, 2400);
    world.Paths().assetsPath = std::string(ADDON_SOURCE_DIR) + "/assets";
    BuildGrid(world);
    world.Tick();
    OffscreenTarget target(world.Paths().assetsPath);
    std::string error;
    target.Draw(world, error);  // the pictures and labels are made once, on the first draw
    for (auto _ : state) {
        target.Draw(world, error);
        benchmark::DoNotOptimize(target.Surface()->pixels);
    }
}
BENCHMARK(BM_DrawFrame200Images200Labels)->Unit(benchmark::kMillisecond);

// What a still frame of the same grid costs a window: working out that it
// need not be drawn again.
void BM_StillFrameSignature200Images200Labels(benchmark::State& state) {
    World world;
    world.GetScreen().SetSize(1080, 2400);
    BuildGrid(world);
    world.Tick();
    for (auto _ : state) benchmark::DoNotOptimize(DrawSignature::Of(world));
}
BENCHMARK(BM_StillFrameSignature200Images200Labels)->Unit(benchmark::kMicrosecond);

// The same with every label's text changing each frame (no texture reuse).
void BM_DrawFrameChangingLabels(benchmark::State& state) {
    SdlSession sdl(SdlSession::Mode::Headless);
    World world;
    world.GetScreen().SetSize(1080, 2400);
    world.Paths().assetsPath = std::string(ADDON_SOURCE_DIR) + "/assets";
    BuildGrid(world);
    world.Tick();
    OffscreenTarget target(world.Paths().assetsPath);
    std::string error;
    int frame = 0;
    auto labels = world.FindObjectsOfType<Text>();
    for (auto _ : state) {
        ++frame;
        for (Text* text : labels) text->SetText("Frame " + std::to_string(frame));
        target.Draw(world, error);
    }
}
BENCHMARK(BM_DrawFrameChangingLabels)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Writing one drawn 1080x2400 frame as PNG (IMG_SavePNG), the cost a screenshot adds.
void BM_SaveScreenshotPng(benchmark::State& state) {
    SdlSession sdl(SdlSession::Mode::Headless);
    World world;
    world.GetScreen().SetSize(1080, 2400);
    world.Paths().assetsPath = std::string(ADDON_SOURCE_DIR) + "/assets";
    BuildGrid(world);
    world.Tick();
    OffscreenTarget target(world.Paths().assetsPath);
    std::string error;
    std::string path = "/tmp/addon-render-bench-" + std::to_string(SDL_GetTicks()) + ".png";
    for (auto _ : state) target.SavePng(world, path, error);
    std::remove(path.c_str());
}
BENCHMARK(BM_SaveScreenshotPng)->Unit(benchmark::kMillisecond);

// From nothing to the first drawn frame inside the process: SDL, the world,
// the grid scene, one frame and its drawing (pictures decoded, labels made).
void BM_FirstDrawnFrameInProcess(benchmark::State& state) {
    for (auto _ : state) {
        SdlSession sdl(SdlSession::Mode::Headless);
        World world;
        world.GetScreen().SetSize(1080, 2400);
        world.Paths().assetsPath = std::string(ADDON_SOURCE_DIR) + "/assets";
        BuildGrid(world);
        world.Tick();
        OffscreenTarget target(world.Paths().assetsPath);
        std::string error;
        target.Draw(world, error);
    }
}
BENCHMARK(BM_FirstDrawnFrameInProcess)->Unit(benchmark::kMillisecond);

}  // namespace
