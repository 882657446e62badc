#include "engine/world_render/world_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Whole pixels of a float as the software renderer takes them: truncated
// towards zero. Values far beyond any canvas are clamped first, so that the
// conversion stays defined.
int64_t Truncated(float value) {
    constexpr float LIMIT = 1 << 30;
    if (std::isnan(value)) return 0;
    return static_cast<int64_t>(std::clamp(value, -LIMIT, LIMIT));
}

}  // namespace

WorldCanvas::~WorldCanvas() { Release(); }

void WorldCanvas::Release() {
    if (_software) SDL_DestroyRenderer(_software);
    if (_surface) SDL_FreeSurface(_surface);
    _software = nullptr;
    _surface = nullptr;
}

bool WorldCanvas::Resize(int width, int height) {
    if (_surface && _surface->w == width && _surface->h == height) return true;
    Release();
    if (width <= 0 || height <= 0) return false;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (_surface) _software = SDL_CreateSoftwareRenderer(_surface);
    if (!_software) Release();
    return _software != nullptr;
}

void WorldCanvas::Clear(const SDL_Color& color) {
    if (!_surface) return;
    if (_fills == Fills::Direct) {
        SDL_FillRect(_surface, nullptr, SDL_MapRGBA(_surface->format, color.r, color.g, color.b, color.a));
        return;
    }
    SDL_SetRenderDrawBlendMode(_software, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_software, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(_software, nullptr);
    SDL_RenderFlush(_software);
}

void WorldCanvas::FillRects(const SDL_FRect* rects, int count, const SDL_Color& color) {
    if (!_surface || count <= 0) return;
    if (_fills == Fills::Direct && color.a == 255) {
        const uint32_t pixel = SDL_MapRGBA(_surface->format, color.r, color.g, color.b, color.a);
        for (int i = 0; i < count; ++i) FillDirect(rects[i], pixel);
        return;
    }
    UseSdl(color);
    SDL_RenderFillRectsF(_software, rects, count);
    SDL_RenderFlush(_software);
}

void WorldCanvas::FillQuad(const SDL_FPoint* corners, const SDL_Color& color) {
    if (!_surface) return;
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], color, {0, 0}};
    static constexpr int INDICES[] = {0, 1, 2, 0, 2, 3};
    UseSdl(color);
    SDL_RenderGeometry(_software, nullptr, vertices, 4, INDICES, 6);
    SDL_RenderFlush(_software);
}

// The software renderer truncates a rectangle's corner and its size each on
// its own (a size under a pixel still fills one), then clips to the surface.
void WorldCanvas::FillDirect(const SDL_FRect& rect, uint32_t pixel) {
    const int64_t left = Truncated(rect.x), top = Truncated(rect.y);
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t x1 = std::min<int64_t>(left + std::max<int64_t>(Truncated(rect.w), 1), _surface->w);
    const int64_t y1 = std::min<int64_t>(top + std::max<int64_t>(Truncated(rect.h), 1), _surface->h);
    if (x0 >= x1 || y0 >= y1) return;
    auto* row = static_cast<uint8_t*>(_surface->pixels) + y0 * _surface->pitch;
    for (int64_t y = y0; y < y1; ++y, row += _surface->pitch)
        std::fill(reinterpret_cast<uint32_t*>(row) + x0, reinterpret_cast<uint32_t*>(row) + x1, pixel);
}

// Opaque colours replace the pixels (blending them would only cost), others
// blend over them.
void WorldCanvas::UseSdl(const SDL_Color& color) {
    SDL_SetRenderDrawBlendMode(_software, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_software, color.r, color.g, color.b, color.a);
}

// A texture belongs to its renderer, and the canvas is drawn to more than
// one (a window, a screenshot's own), so each copy makes its own: that costs
// far less than the drawing.
bool WorldCanvas::CopyTo(SDL_Renderer* target) const {
    if (!_surface) return false;
    SDL_Texture* texture =
        SDL_CreateTexture(target, _surface->format->format, SDL_TEXTUREACCESS_STREAMING, _surface->w, _surface->h);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    const SDL_Rect where{0, 0, _surface->w, _surface->h};
    bool copied = SDL_UpdateTexture(texture, nullptr, _surface->pixels, _surface->pitch) == 0 &&
                  SDL_RenderCopy(target, texture, nullptr, &where) == 0;
    SDL_DestroyTexture(texture);
    return copied;
}

}  // namespace Engine
