/*
 * Draws a world into a surface in memory and can write that surface as a PNG. SavePng goes through
 * Draw, and Draw through EnsureSize, which keeps the surface, its renderer and the UiRenderer as
 * one set and rebuilds all three when the screen size changes.
 */
#include "engine/render/offscreen_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/world.h"
#include "engine/render/ui_renderer.h"

namespace Engine {

OffscreenTarget::OffscreenTarget(std::string assetsRoot) : _assetsRoot(std::move(assetsRoot)) {}

OffscreenTarget::~OffscreenTarget() {
    // The order matters: the UiRenderer works on the renderer, and the renderer draws into the
    // surface, so each goes before what it depends on.
    _ui.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

bool OffscreenTarget::EnsureSize(int width, int height, std::string& error) {
    if (_surface && _surface->w == width && _surface->h == height) return true;
    _ui.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    // Cleared because making the surface may fail and return, and the destructor would then
    // destroy the old renderer a second time.
    _renderer = nullptr;
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (!_surface) {
        error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                " picture: " + SDL_GetError();
        return false;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        // If the surface stayed, the next call with the same size would pass the first test and
        // report success without a renderer.
        SDL_FreeSurface(_surface);
        _surface = nullptr;
        return false;
    }
    _ui = std::make_unique<UiRenderer>(_renderer, _assetsRoot);
    return true;
}

bool OffscreenTarget::Draw(World& world, std::string& error) {
    if (!EnsureSize(world.GetScreen().width, world.GetScreen().height, error)) return false;
    _ui->Draw(world);
    // SDL may queue drawing commands; the flush carries them out before the surface's pixels are
    // read.
    SDL_RenderFlush(_renderer);
    return true;
}

bool OffscreenTarget::SavePng(World& world, const std::string& path, std::string& error) {
    if (!Draw(world, error)) return false;
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace Engine
