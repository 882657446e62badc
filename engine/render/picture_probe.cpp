/*
 * Loads a picture through SDL_image just to copy out its width and height, then frees the pixels.
 */
#include "engine/render/picture_probe.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

std::optional<ProbedPicture> ProbePicture(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return std::nullopt;
    ProbedPicture picture{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (picture.width <= 0 || picture.height <= 0) return std::nullopt;
    return picture;
}

}  // namespace Engine
