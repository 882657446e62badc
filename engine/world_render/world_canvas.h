#pragma once

#include <cstdint>

struct SDL_Color;
struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

// The pixels the world painter draws into before they reach the target in
// one copy. SDL's software renderer spends most of its time on the command
// and clipping work around each small rectangle, and a crowded world is tens
// of thousands of them, so opaque rectangles are written straight into the
// pixels here, rounded as that renderer rounds them. The rest (see-through
// fills, turned quads) goes through a software renderer on the same pixels.
// Either way the pixels are the software renderer's, whatever the target.
class WorldCanvas {
public:
    enum class Fills {
        Direct,      // opaque rectangles written here, the rest by the software renderer
        ThroughSdl,  // every fill by the software renderer: the reference the direct fills keep to
    };

    explicit WorldCanvas(Fills fills = Fills::Direct) : _fills(fills) {}
    ~WorldCanvas();
    WorldCanvas(const WorldCanvas&) = delete;
    WorldCanvas& operator=(const WorldCanvas&) = delete;

    // Makes the pixels `width` x `height`, keeping them when they already
    // are; false (and no pixels) when SDL cannot make them.
    bool Resize(int width, int height);
    const SDL_Surface* Surface() const { return _surface; }

    // Every pixel in one colour, its alpha kept as given.
    void Clear(const SDL_Color& color);
    // As SDL_RenderFillRectsF on a software renderer at scale 1: an opaque
    // colour replaces the pixels, any other blends over them.
    void FillRects(const SDL_FRect* rects, int count, const SDL_Color& color);
    // As SDL_RenderGeometry of the quad's two triangles (0 1 2, 0 2 3): four
    // corners in order around it.
    void FillQuad(const SDL_FPoint* corners, const SDL_Color& color);

    // Copies the pixels one to one to the top-left corner of the target's
    // viewport, replacing what is there. False when SDL cannot.
    bool CopyTo(SDL_Renderer* target) const;

private:
    void FillDirect(const SDL_FRect& rect, uint32_t pixel);
    void UseSdl(const SDL_Color& color);
    void Release();

    Fills _fills;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _software = nullptr;  // draws into _surface's pixels
};

}  // namespace Engine
