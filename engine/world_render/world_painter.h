#pragma once

#include <cstdint>
#include <vector>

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
class WorldPainter {
public:
    // Returns the number of primitives drawn.
    static int Paint(SDL_Renderer* renderer, World& world);
    // `scale` is drawn pixels per screen pixel.
    static void PaintList(SDL_Renderer* renderer, const std::vector<WorldPrimitive>& list, int screenHeight,
                          float scale = 1);

    // Sums up what Paint would draw now (equal values, equal pixels).
    static uint64_t Signature(World& world);

    // The edge colour of a fill colour.
    static Color EdgeColor(Color fill);
};

// Adds the world drawing to the world's RenderPasses once (later calls do
// nothing), so the world shows under the interface in windows and screenshots.
void InstallWorldRenderPass(World& world);

}  // namespace Engine
