/*
 * Loads picture files as textures, keeps their decoded pixels, and makes scaled copies from those
 * pixels. Get has to come before Scaled for the same path, because Scaled only looks the picture
 * up and does not load it. Failures are stored like successes, so a bad file is not read again in
 * every frame. EndFrame removes scaled copies that are no longer asked for, while the pictures
 * themselves stay until the cache is destroyed.
 */
#include "engine/render/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace Engine {

PictureCache::PictureCache(SDL_Renderer* renderer, std::string assetsRoot)
    : _renderer(renderer), _assetsRoot(std::move(assetsRoot)) {}

// The cache must go before its renderer: SDL_DestroyRenderer also frees the renderer's textures,
// which would then be destroyed twice.
PictureCache::~PictureCache() {
    for (auto& [key, copy] : _scaled)
        if (copy.texture) SDL_DestroyTexture(copy.texture);
    for (auto& [path, picture] : _pictures) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        if (picture.pixels) SDL_FreeSurface(picture.pixels);
    }
}

const PictureCache::Picture& PictureCache::Get(const std::string& assetPath) {
    if (auto it = _pictures.find(assetPath); it != _pictures.end()) return it->second;
    // The entry is made before loading, so an early return leaves a null picture that the next
    // call finds. References into an unordered_map survive later insertions, so a returned Picture
    // stays valid while others load.
    Picture& picture = _pictures[assetPath];
    std::string path = std::filesystem::path(assetPath).is_absolute() ? assetPath : CombinePath(_assetsRoot, assetPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Picture not found: " + path);
        return picture;
    }
    SDL_Surface* decoded = IMG_Load(path.c_str());
    // One common pixel format is needed because Scaled stretches these pixels into an ARGB8888
    // surface, and SDL's soft stretch wants both surfaces in the same format.
    SDL_Surface* surface = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (decoded) SDL_FreeSurface(decoded);
    if (!surface) {
        Log::Error("Picture cannot be decoded: " + path + " (" + IMG_GetError() + ")");
        return picture;
    }
    picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    // The entry now owns the surface, even if the texture could not be made; the destructor frees
    // it.
    picture.pixels = surface;
    if (!picture.texture) {
        Log::Error("Picture cannot be shown: " + path + " (" + SDL_GetError() + ")");
        return picture;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    ++_decoded;
    return picture;
}

SDL_Texture* PictureCache::Scaled(const std::string& assetPath, int srcX, int srcY, int srcW, int srcH, int w, int h) {
    ScaledKey key{assetPath, srcX, srcY, srcW, srcH, w, h};
    if (auto it = _scaled.find(key); it != _scaled.end()) {
        it->second.used = true;
        return it->second.texture;
    }
    ScaledCopy& copy = _scaled[key];
    // Marked before anything can fail, so a null result is also kept while it is asked for and is
    // not attempted again each frame.
    copy.used = true;
    auto found = _pictures.find(assetPath);
    if (found == _pictures.end() || !found->second.pixels) return nullptr;
    SDL_Surface* source = found->second.pixels;
    SDL_Rect src{srcX, srcY, srcW, srcH};
    SDL_Rect whole{0, 0, source->w, source->h};
    // Cuts the part down to the picture: with a width of 100, x 90 and width 20 leave 10 columns,
    // which then fill the full w. No overlap gives null.
    if (!SDL_IntersectRect(&src, &whole, &src)) return nullptr;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return nullptr;
    if (SDL_SoftStretchLinear(source, &src, scaled, nullptr) == 0) {
        copy.texture = SDL_CreateTextureFromSurface(_renderer, scaled);
        if (copy.texture) SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_FreeSurface(scaled);
    return copy.texture;
}

void PictureCache::EndFrame() {
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (!it->second.used) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _scaled.erase(it);
        } else {
            // A copy used in this frame survives this call with its mark cleared, and goes at the
            // next call unless Scaled asks for it in between.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace Engine
