#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/picture_cache.h"

struct SDL_FRect;
struct SDL_Renderer;

namespace Engine {

class Image;
class Text;
class TextCache;
class World;
struct Texture2D;
struct UiElement;

// Draws the live interface of a world into an SDL renderer whose output is
// the world's screen size (1 unit = 1 pixel) times a drawing scale: images (sprite or plain
// colour, fill amount), text labels, canvas group alpha and scroll view
// clipping, in the interface's draw order. Missing pictures show a magenta
// and black placeholder; labels whose font is missing show their outline.
// Drawing reads the interface and never changes it.
//
// Not drawn: rotated rects are drawn as their axis-aligned box; sliders,
// input fields and scroll views are drawn through their images and labels.
class UiRenderer {
public:
    UiRenderer(SDL_Renderer* renderer, std::string assetsRoot);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears to black, runs the world's RenderPasses (if any) and draws the
    // interface over them (without presenting the frame). `scale` is drawn
    // pixels per screen pixel: a window draws its frame at its own size,
    // with labels rasterised at that size.
    void Draw(World& world, float scale = 1);

    SDL_Renderer* Renderer() const { return _renderer; }
    const PictureCache& Pictures() const { return *_pictures; }
    const TextCache& Texts() const { return *_texts; }

private:
    void DrawElement(const UiElement& element, int screenHeight, float scale);
    // Sets the element's clip; false when its clip leaves nothing to draw.
    bool SetClip(const UiElement& element, int screenHeight, float scale);
    void DrawImage(const Image& image, const UiElement& element, int screenHeight, float scale);
    void DrawPicture(const PictureCache::Picture& picture, const Texture2D& declared, const Rect& spriteRect,
                     const SDL_FRect& dst, Color color, float alpha, float scale);
    void DrawLabel(const Text& label, const UiElement& element, int screenHeight, float scale);

    SDL_Renderer* _renderer;
    std::unique_ptr<PictureCache> _pictures;
    std::unique_ptr<TextCache> _texts;
    // A software renderer: scaled pictures are made once, not every frame (as
    // they are for any renderer when drawing at a window's scale, smoothly).
    bool _prescale = false;
};

}  // namespace Engine
