#include "engine/render/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace Engine {

PictureCache::PictureCache(SDL_Renderer* renderer, std::string assetsRoot)
    : _renderer(renderer), _assetsRoot(std::move(assetsRoot)) {}

PictureCache::~PictureCache() {
    for (auto& [path, picture] : _pictures)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
}

const PictureCache::Picture& PictureCache::Get(const std::string& assetPath) {
    if (auto it = _pictures.find(assetPath); it != _pictures.end()) return it->second;
    Picture& picture = _pictures[assetPath];
    std::string path = std::filesystem::path(assetPath).is_absolute() ? assetPath : CombinePath(_assetsRoot, assetPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Picture not found: " + path);
        return picture;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error("Picture cannot be decoded: " + path + " (" + IMG_GetError() + ")");
        return picture;
    }
    picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    picture.width = surface->w;
    picture.height = surface->h;
    SDL_FreeSurface(surface);
    if (!picture.texture) {
        Log::Error("Picture cannot be shown: " + path + " (" + SDL_GetError() + ")");
        return picture;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    ++_decoded;
    return picture;
}

}  // namespace Engine
