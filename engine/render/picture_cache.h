#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

// Pictures (PNG) as textures of one renderer, decoded once on first use and
// shared by every image that shows them. A picture that is missing or cannot
// be decoded logs one error and reads as null from then on.
class PictureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the decoded picture, ARGB8888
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

    // The part `src` (x, y, w, h in picture pixels, origin top-left) of a
    // picture already got, smoothly scaled to w x h once and kept while it
    // is asked for every frame. The software renderer then copies pixels
    // one to one instead of scaling them each frame. Null when it cannot be made.
    SDL_Texture* Scaled(const std::string& assetPath, int srcX, int srcY, int srcW, int srcH, int w, int h);
    // Drops scaled copies not asked for since the last call.
    void EndFrame();

private:
    SDL_Renderer* _renderer;
    std::string _assetsRoot;
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    using ScaledKey = std::tuple<std::string, int, int, int, int, int, int>;

    std::unordered_map<std::string, Picture> _pictures;
    std::map<ScaledKey, ScaledCopy> _scaled;
    int _decoded = 0;
};

}  // namespace Engine
