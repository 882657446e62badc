#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// Pictures (PNG) as textures of one renderer, decoded once on first use and
// shared by every image that shows them. A picture that is missing or cannot
// be decoded logs one error and reads as null from then on.
class PictureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    PictureCache(SDL_Renderer* renderer, std::string assetsRoot);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at a path relative to the assets folder (or absolute);
    // a null texture when it cannot be shown.
    const Picture& Get(const std::string& assetPath);
    int DecodedCount() const { return _decoded; }

private:
    SDL_Renderer* _renderer;
    std::string _assetsRoot;
    std::unordered_map<std::string, Picture> _pictures;
    int _decoded = 0;
};

}  // namespace Engine
