// A window draws the laid-out screen at its own pixel size: every rect
// scaled, labels rasterised at the drawn size, passes scaled by the renderer.
#include <SDL.h>

#include <cstring>

#include "engine/render/render_passes.h"
#include "engine/render/ui_renderer.h"
#include "engine/render/window_target.h"
#include "engine/ui/text.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using namespace Engine;
using RenderTest::RenderFixture;
using RenderTest::Rgb;

// A software renderer over a picture of a window's drawable size.
struct Drawable {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<UiRenderer> ui;

    Drawable(int w, int h, const std::string& assets)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          ui(std::make_unique<UiRenderer>(renderer, assets)) {}
    ~Drawable() {
        ui.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(World& world) {
        const Screen& screen = world.GetScreen();
        ui->Draw(world, WindowTarget::DrawScale(screen.width, screen.height, surface->w, surface->h));
        SDL_RenderFlush(renderer);
    }
    Rgb Pixel(int x, int y) const {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        Uint32 value = *reinterpret_cast<const Uint32*>(row + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return {r, g, b};
    }
};

TEST(DrawScaleTest, TheScreenFitsTheDrawableWhole) {
    struct Case {
        int screenW, screenH, drawableW, drawableH;
        float scale;
    } cases[] = {
        {1080, 2400, 1080, 2400, 1},      // drawn as laid out
        {1080, 2400, 415, 922, 922.0f / 2400},  // a phone-shaped window: its height decides
        {400, 800, 400, 800, 1},          // a window of half the screen on a display of double density
        {400, 800, 600, 800, 1},          // wider than the screen: its height decides
        {400, 800, 0, 0, 1},              // no drawable yet
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WindowTarget::DrawScale(c.screenW, c.screenH, c.drawableW, c.drawableH), c.scale)
            << c.drawableW << "x" << c.drawableH;
}

TEST_F(RenderFixture, AtHalfSizeRectsAndPassesLandAtHalfTheirPixels) {
    NewImage("Red", nullptr, 10, 20, 100, 50, {1, 0, 0, 1});
    world.System<RenderPasses>().AddUnderInterface([](SDL_Renderer* renderer, World&) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_Rect square{300, 600, 80, 80};
        SDL_RenderFillRect(renderer, &square);
    });
    world.Tick();
    Drawable half(200, 400, world.Paths().assetsPath);
    half.Draw(world);
    const Rgb RED{255, 0, 0}, BLUE{0, 0, 255}, BLACK{0, 0, 0};
    EXPECT_EQ(half.Pixel(5, 10), RED);
    EXPECT_EQ(half.Pixel(54, 34), RED);
    EXPECT_EQ(half.Pixel(55, 10), BLACK);
    EXPECT_EQ(half.Pixel(5, 35), BLACK);
    EXPECT_EQ(half.Pixel(150, 300), BLUE);
    EXPECT_EQ(half.Pixel(189, 339), BLUE);
    EXPECT_EQ(half.Pixel(190, 300), BLACK);
}

// A label drawn at a scale has the pixels of the same label laid out at the
// drawn size with the scaled font: it is rasterised there, not shrunk.
TEST_F(RenderFixture, LabelsAreRasterisedAtTheDrawnSize) {
    RectTransform& rect = NewRect("Label", nullptr, 20, 40, 300, 100);
    Text& label = rect.GetGameObject().AddComponent<Text>();
    label.SetText("Sharp words, wrapped at the drawn width");
    label.SetFontSize(40);
    label.SetWrap(true);
    world.Tick();
    Drawable half(200, 400, world.Paths().assetsPath);
    half.Draw(world);

    world.GetScreen().SetSize(200, 400);
    rect.SetSizeDelta({150, 50});
    rect.SetAnchoredPosition({10, -20});
    label.SetFontSize(20);
    world.Tick();
    Drawable laidOutSmall(200, 400, world.Paths().assetsPath);
    laidOutSmall.Draw(world);

    int ink = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 200; ++x) {
            ASSERT_EQ(half.Pixel(x, y), laidOutSmall.Pixel(x, y)) << "at " << x << ", " << y;
            if (!(half.Pixel(x, y) == Rgb{0, 0, 0})) ++ink;
        }
    EXPECT_GT(ink, 200) << "the label shows";
}

}  // namespace
