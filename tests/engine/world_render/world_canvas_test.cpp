/*
 * Holds the canvas's rectangle fills to the pixels SDL's own software renderer produces, then
 * checks copying to a renderer and resizing. For the fills, a SoftwareTarget and a WorldCanvas of
 * the same size start from one background, take the same rectangle, and are compared pixel by
 * pixel. In these tests a canvas gets its pixels from Resize before it is cleared, filled or
 * copied.
 */
#include "engine/world_render/world_canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

constexpr int WIDTH = 40;
constexpr int HEIGHT = 30;
const SDL_Color BACKGROUND{10, 20, 30, 255};

// SDL's software renderer on a surface of its own: what the canvas's fills
// must match pixel for pixel.
struct SoftwareTarget {
    // Declared before the renderer because members are initialised in this order and the renderer
    // is created on the surface. The 32-bit format is what PixelAt counts on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);

    SoftwareTarget() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, BACKGROUND.r, BACKGROUND.g, BACKGROUND.b, BACKGROUND.a);
        SDL_RenderFillRect(renderer, nullptr);
    }
    ~SoftwareTarget() {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

Uint32 PixelAt(const SDL_Surface* s, int x, int y) {
    // Rows are stepped by the pitch, in bytes, since a row may be longer than its width * 4 bytes
    // of pixels.
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

// The first pixel where two surfaces of one size and format differ, or "".
std::string FirstDifference(const SDL_Surface* a, const SDL_Surface* b) {
    // Both bounds come from the first surface, so a smaller second one would be read past its end.
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y)) return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

// Rectangles where whole pixels and float ones part: fractions, a corner
// left of and above the surface (SDL truncates towards zero there), sizes
// under a pixel, of zero and below, rectangles over every edge.
TEST(WorldCanvasTest, FillsTheSoftwareRenderersPixelsForEveryKindOfRectangle) {
    struct Case {
        const char* name;
        SDL_FRect rect;
        SDL_Color color;
    };
    const SDL_Color RED{200, 40, 40, 255};
    const SDL_Color SEE_THROUGH{40, 200, 40, 100};
    const Case cases[] = {
        {"whole pixels", {3, 4, 10, 5}, RED},
        {"fractions", {2.3f, 4.7f, 10.2f, 5.9f}, RED},
        {"just under whole", {2.999f, 4.999f, 9.999f, 0.999f}, RED},
        {"corner left of and above the surface", {-3.5f, -2.2f, 8.7f, 6.1f}, RED},
        {"corner just left of the surface", {-0.5f, 3, 5.2f, 2}, RED},
        {"under a pixel", {7.6f, 8.2f, 0.3f, 0.4f}, RED},
        {"zero size", {5, 5, 0, 0}, RED},
        {"size below zero", {12.5f, 6, -3, 2}, RED},
        {"over the right and bottom edges", {35.5f, 25.5f, 10, 10}, RED},
        {"the last pixel", {39.9f, 29.9f, 1, 1}, RED},
        {"wholly outside", {41, 3, 5, 5}, RED},
        {"over everything", {-5000.7f, -3000.2f, 12000.4f, 9000.9f}, RED},
        {"see-through", {2.3f, 4.7f, 10.2f, 5.9f}, SEE_THROUGH},
    };
    // Both sides are built anew for each case, so a see-through fill blends with the plain
    // background and not with an earlier case.
    for (const Case& c : cases) {
        SoftwareTarget expected;
        // The canvas is told only the colour, so it has to choose between overwriting and blending
        // by the alpha, as done here. With alpha 100, red 40 over the background's 10 gives about
        // (40 * 100 + 10 * 155) / 255 = 22.
        SDL_SetRenderDrawBlendMode(expected.renderer, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(expected.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectsF(expected.renderer, &c.rect, 1);
        // SDL queues draw calls; without the flush the surface could be read before the fill
        // reaches it.
        SDL_RenderFlush(expected.renderer);

        WorldCanvas canvas;
        ASSERT_TRUE(canvas.Resize(WIDTH, HEIGHT));
        canvas.Clear(BACKGROUND);
        canvas.FillRects(&c.rect, 1, c.color);
        EXPECT_EQ(FirstDifference(canvas.Surface(), expected.surface), "") << c.name;
    }
}

TEST(WorldCanvasTest, CopiesOneToOneToTheTopLeftLeavingTheRest) {
    WorldCanvas canvas;
    ASSERT_TRUE(canvas.Resize(WIDTH, HEIGHT));
    canvas.Clear({0, 0, 0, 255});
    // Opposite corners of the canvas are marked, so a shifted or cropped copy would show.
    const SDL_FRect rects[] = {{0, 0, 1, 1}, {39, 29, 1, 1}, {3.5f, 7.25f, 11, 2}};
    canvas.FillRects(rects, 3, {250, 120, 5, 255});

    // Five pixels larger each way: a copy stretched to the target would spill into the border,
    // which must keep the clear colour.
    SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, WIDTH + 5, HEIGHT + 5, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(big);
    SDL_SetRenderDrawColor(renderer, 1, 2, 3, 255);
    SDL_RenderClear(renderer);
    ASSERT_TRUE(canvas.CopyTo(renderer));
    SDL_RenderFlush(renderer);
    for (int y = 0; y < big->h; ++y)
        for (int x = 0; x < big->w; ++x) {
            Uint32 expected = x < WIDTH && y < HEIGHT ? PixelAt(canvas.Surface(), x, y) : SDL_MapRGB(big->format, 1, 2, 3);
            ASSERT_EQ(PixelAt(big, x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(big);
}

TEST(WorldCanvasTest, KeepsItsPixelsAtTheSameSizeAndRefusesAnEmptyOne) {
    WorldCanvas canvas;
    ASSERT_TRUE(canvas.Resize(WIDTH, HEIGHT));
    const SDL_Surface* first = canvas.Surface();
    EXPECT_TRUE(canvas.Resize(WIDTH, HEIGHT));
    // The same surface must still be there, since asking for the size it already has should not
    // replace it.
    EXPECT_EQ(canvas.Surface(), first);
    EXPECT_FALSE(canvas.Resize(0, HEIGHT));
    // A refused size also drops the old surface; the calls below run on a canvas without pixels.
    EXPECT_EQ(canvas.Surface(), nullptr);
    SDL_FRect rect{0, 0, 5, 5};
    canvas.FillRects(&rect, 1, {1, 2, 3, 255});  // no pixels: nothing to do, no crash
    EXPECT_FALSE(canvas.CopyTo(nullptr));
}

}  // namespace
