#include "engine/world_render/world_painter.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/render_passes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world_render/mesh_renderer.h"
#include "engine/world_render/orthographic_camera.h"
#include "tests/support/test_world.h"

namespace {

using namespace Engine;

const Color BACKGROUND = Color::Rgb(10, 20, 30);
const Color RED = Color::Rgb(200, 40, 40);
const Color GREEN = Color::Rgb(40, 200, 40);
const Color BLUE = Color::Rgb(40, 40, 200);

// A 200 x 400 screen drawn offscreen; the camera over the origin shows 20
// pixels a unit, so the world point (x, z) is the pixel (100 + 20x, 200 - 20z)
// from the top-left corner.
struct PainterFixture : ::testing::Test {
    TestSupport::TestWorld t;
    OffscreenTarget target{std::string(ADDON_SOURCE_DIR) + "/assets"};
    OrthographicCamera* camera = nullptr;

    void SetUp() override {
        t.world.GetScreen().SetSize(200, 400);
        auto& object = t.world.CreateObject("Camera");
        object.GetTransform().SetPosition({0, 10, 0});
        camera = &object.AddComponent<OrthographicCamera>();
        camera->SetOrthographicSize(10);
        camera->SetBackgroundColor(BACKGROUND);
    }

    GameObject& Shape(MeshShape shape, Vector3 position, Vector3 scale, Color color) {
        auto& object = t.world.CreateObject("Shape");
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<MeshRenderer>(std::make_shared<Material>(Material{"M", color}), shape);
        return object;
    }

    void Draw() {
        std::string error;
        ASSERT_TRUE(target.Draw(t.world, error)) << error;
    }

    Color Pixel(int x, int y) const {
        SDL_Surface* s = target.Surface();
        Uint32 value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, s->format, &r, &g, &b);
        return Color::Rgb(r, g, b);
    }
};

MATCHER_P(Near, expected, "") {
    auto close = [](float a, float b) { return std::abs(a - b) <= 2.5f / 255; };
    return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b);
}

TEST_F(PainterFixture, DrawsNothingUntilThePassIsInstalled) {
    Shape(MeshShape::Cube, {0, 0, 0}, {4, 1, 4}, RED);
    Draw();
    EXPECT_THAT(Pixel(100, 200), Near(Color::Black()));
    InstallWorldRenderPass(t.world);
    InstallWorldRenderPass(t.world);
    EXPECT_EQ(t.world.System<RenderPasses>().Count(), 1u);
    Draw();
    EXPECT_THAT(Pixel(100, 200), Near(RED));
}

TEST_F(PainterFixture, FillsShapesInTheirColoursWithADarkerEdgeOverTheBackground) {
    InstallWorldRenderPass(t.world);
    // A 4 x 2 unit box centred at (-2, 5): pixels x 20..100, y 80..120.
    Shape(MeshShape::Cube, {-2, 0, 5}, {4, 1, 2}, GREEN);
    // A disc of radius 2 units at (2, -5): centre pixel (140, 300), radius 40.
    Shape(MeshShape::Sphere, {2, 0, -5}, {4, 4, 4}, BLUE);
    Draw();
    EXPECT_THAT(Pixel(5, 5), Near(BACKGROUND));
    EXPECT_THAT(Pixel(60, 100), Near(GREEN));
    EXPECT_THAT(Pixel(21, 100), Near(WorldPainter::EdgeColor(GREEN)));
    EXPECT_THAT(Pixel(15, 100), Near(BACKGROUND));
    EXPECT_THAT(Pixel(140, 300), Near(BLUE));
    EXPECT_THAT(Pixel(140 + 38, 300), Near(WorldPainter::EdgeColor(BLUE)));
    EXPECT_THAT(Pixel(140 + 45, 300), Near(BACKGROUND));
    // The disc's bounding box corner lies outside the disc.
    EXPECT_THAT(Pixel(140 + 36, 300 + 36), Near(BACKGROUND));
}

TEST_F(PainterFixture, HigherShapesCoverLowerOnesAndTheInterfaceCoversTheWorld) {
    InstallWorldRenderPass(t.world);
    Shape(MeshShape::Sphere, {0, 1, 0}, {2, 2, 2}, RED);
    Shape(MeshShape::Plane, {0, 0, 0}, {8, 1, 8}, GREEN);
    auto& canvas = t.world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    auto& panel = t.world.CreateObject("Panel", &canvas);
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 50});
    panel.AddComponent<Image>().SetColor(Color::White());
    Draw();
    EXPECT_THAT(Pixel(100, 200), Near(RED));         // the sphere over the floor
    EXPECT_THAT(Pixel(100 + 30, 200), Near(GREEN));  // the floor beside it
    EXPECT_THAT(Pixel(100, 20), Near(Color::White()));
}

// A window draws at its own size through the renderer's scale; the world
// keeps its place, with its shapes drawn from their own geometry.
TEST_F(PainterFixture, AtTheRenderersScaleShapesLandAtTheScaledPixels) {
    Shape(MeshShape::Cube, {-2, 0, 5}, {4, 1, 2}, GREEN);    // pixels x 20..100, y 80..120
    Shape(MeshShape::Sphere, {2, 0, -5}, {4, 4, 4}, BLUE);   // centre (140, 300), radius 40
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetScale(renderer, 0.5f, 0.5f);
    WorldPainter painter;
    EXPECT_EQ(painter.Paint(renderer, t.world), 2);
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    EXPECT_EQ(sx, 0.5f) << "the renderer's scale is left as it was";
    SDL_RenderFlush(renderer);
    auto pixel = [&](int x, int y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 value = *reinterpret_cast<const Uint32*>(row + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return Color::Rgb(r, g, b);
    };
    EXPECT_THAT(pixel(30, 50), Near(GREEN));
    EXPECT_THAT(pixel(8, 50), Near(BACKGROUND));
    EXPECT_THAT(pixel(52, 50), Near(BACKGROUND));
    EXPECT_THAT(pixel(70, 150), Near(BLUE));
    EXPECT_THAT(pixel(70, 128), Near(BACKGROUND));
    EXPECT_THAT(pixel(70, 172), Near(BACKGROUND));
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// A crowd of every kind of shape: boxes with and without an edge, turned
// boxes, discs of many sizes at fractional places, see-through shapes over
// the others and shapes over every side of the screen.
void BuildCrowd(PainterFixture& f) {
    const Color SEE_THROUGH{0.9f, 0.8f, 0.1f, 0.5f};
    f.Shape(MeshShape::Plane, {0, 0, 0}, {8, 1, 16}, GREEN);
    f.Shape(MeshShape::Cube, {-2.13f, 0.1f, 5.07f}, {4.3f, 1, 2.2f}, RED);
    f.Shape(MeshShape::Cube, {0.2f, 0.1f, 0.01f}, {0.15f, 1, 0.2f}, BLUE);  // too small for an edge
    f.Shape(MeshShape::Cube, {2.5f, 0.2f, 2.5f}, {3, 1, 1.5f}, RED).GetTransform().SetRotation(Quaternion::Euler(0, 30, 0));
    f.Shape(MeshShape::Cube, {-3, 0.2f, -2}, {0.3f, 1, 0.3f}, BLUE).GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    f.Shape(MeshShape::Sphere, {2.1f, 0.3f, -5.3f}, {4, 4, 4}, BLUE);
    f.Shape(MeshShape::Capsule, {-1.7f, 0.3f, -7.9f}, {1.3f, 2, 0.9f}, RED);
    for (int i = 0; i < 40; ++i)
        f.Shape(MeshShape::Sphere, {-4.9f + i * 0.257f, 0.4f, -2.3f + (i % 7) * 0.61f}, Vector3::One() * (0.05f + 0.023f * i), RED);
    f.Shape(MeshShape::Sphere, {-5.1f, 0.5f, 9.8f}, {1.7f, 1, 1.7f}, BLUE);   // over the top-left corner
    f.Shape(MeshShape::Cube, {4.9f, 0.5f, -9.9f}, {1.1f, 1, 1.3f}, GREEN);   // over the bottom-right corner
    f.Shape(MeshShape::Sphere, {0.3f, 0.6f, 0.2f}, {3, 1, 3}, SEE_THROUGH);
    f.Shape(MeshShape::Cube, {-1.1f, 0.6f, 3.3f}, {2.5f, 1, 1.5f}, SEE_THROUGH);
    f.Shape(MeshShape::Cube, {1.4f, 0.7f, 4.1f}, {2, 1, 2}, SEE_THROUGH).GetTransform().SetRotation(Quaternion::Euler(0, 20, 0));
}

// Opaque rectangles are written straight into the painter's canvas; every
// pixel must still be the one SDL's software renderer gives for the same
// shapes, at the screen's size, a phone window's and a high-density one's.
TEST_F(PainterFixture, PaintsTheSoftwareRenderersPixelsAtEverySize) {
    BuildCrowd(*this);
    struct Size {
        int width, height;
    };
    for (Size size : {Size{200, 400}, Size{77, 154}, Size{400, 800}}) {
        auto paint = [&](WorldCanvas::Fills fills) {
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGB888);
            SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
            SDL_RenderSetScale(renderer, size.height / 400.0f, size.height / 400.0f);
            WorldPainter painter(fills);
            EXPECT_EQ(painter.Paint(renderer, t.world), 52) << "every shape of the crowd is on screen";
            SDL_RenderFlush(renderer);
            SDL_DestroyRenderer(renderer);
            return surface;
        };
        SDL_Surface* direct = paint(WorldCanvas::Fills::Direct);
        SDL_Surface* reference = paint(WorldCanvas::Fills::ThroughSdl);
        int differing = 0;
        for (int y = 0; y < size.height; ++y)
            differing += std::memcmp(static_cast<Uint8*>(direct->pixels) + y * direct->pitch,
                                     static_cast<Uint8*>(reference->pixels) + y * reference->pitch, size.width * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows that differ at " << size.width << " x " << size.height;
        SDL_FreeSurface(direct);
        SDL_FreeSurface(reference);
    }
}

// The signature a window compares to skip still frames: it changes with
// every change the painter would show, and only with those.
TEST_F(PainterFixture, TheSignatureFollowsWhatThePainterShows) {
    GameObject& box = Shape(MeshShape::Cube, {-2, 0, 5}, {4, 1, 2}, GREEN);
    GameObject& far = Shape(MeshShape::Sphere, {40, 0, 0}, {1, 1, 1}, BLUE);  // off screen
    auto material = [](Color c) { return std::make_shared<Material>(Material{"M", c}); };
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool shows;
    };
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"move a shape", [&] { box.GetTransform().SetPosition({-1, 0, 5}); }, true},
        {"turn it", [&] { box.GetTransform().SetRotation(Quaternion::Euler(0, 30, 0)); }, true},
        {"recolour it", [&] { box.GetComponent<MeshRenderer>()->SetSharedMaterial(material(RED)); }, true},
        {"the background", [&] { camera->SetBackgroundColor(GREEN); }, true},
        {"move what is off screen", [&] { far.GetTransform().SetPosition({50, 0, 0}); }, false},
        {"bring it on screen", [&] { far.GetTransform().SetPosition({0, 0, 0}); }, true},
        {"hide it", [&] { far.SetActive(false); }, true},
    };
    uint64_t last = WorldPainter::Signature(t.world);
    for (const Step& step : steps) {
        step.apply();
        uint64_t now = WorldPainter::Signature(t.world);
        EXPECT_EQ(now != last, step.shows) << step.change;
        last = now;
    }
}

TEST_F(PainterFixture, NoCameraNoWorld) {
    InstallWorldRenderPass(t.world);
    Shape(MeshShape::Cube, {0, 0, 0}, {4, 1, 4}, RED);
    camera->SetEnabled(false);
    Draw();
    EXPECT_THAT(Pixel(100, 200), Near(Color::Black()));
}

}  // namespace
