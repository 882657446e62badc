#pragma once

#include <cstdint>
#include <vector>

#include "engine/world_render/world_canvas.h"
#include "engine/world_render/world_draw_list.h"

struct SDL_Renderer;

namespace Engine {

class World;

// Draws the world through its OrthographicCamera into an SDL renderer whose
// output is the world's screen size times the renderer's scale: the camera's background colour over the
// whole frame, then every primitive of the draw list in order. Quads and
// discs are filled in their material colour and edged in a darker shade so
// that touching shapes of one colour stay apart. Without a camera it draws
// nothing.
//
// The frame is painted on the painter's own canvas at the renderer's output
// size and copied to the renderer in one go; the canvas (four bytes a pixel)
// is kept from frame to frame and made again when the output's size changes.
class WorldPainter {
public:
    explicit WorldPainter(WorldCanvas::Fills fills = WorldCanvas::Fills::Direct);
    ~WorldPainter();

    // Returns the number of primitives drawn.
    int Paint(SDL_Renderer* renderer, World& world);

    // Sums up what Paint would draw now (equal values, equal pixels).
    static uint64_t Signature(World& world);

    // The edge colour of a fill colour.
    static Color EdgeColor(Color fill);

private:
    // `scale` is canvas pixels per screen pixel.
    void PaintList(const std::vector<WorldPrimitive>& list, int screenHeight, float scale);
    void PaintDisc(const WorldPrimitive& shape, int screenHeight, float scale);
    void PaintQuad(const WorldPrimitive& shape, int screenHeight, float scale);
    void FillDisc(const SDL_FPoint& center, float radius, const SDL_Color& color);

    WorldCanvas _canvas;
    std::vector<SDL_FRect> _rows;  // a disc's pixel rows, kept to spare the allocation
};

// Adds the world drawing to the world's RenderPasses once (later calls do
// nothing), so the world shows under the interface in windows and screenshots.
void InstallWorldRenderPass(World& world);

}  // namespace Engine
