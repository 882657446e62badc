#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/handle.h"
#include "engine/ui/text.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Text labels as textures. The font ships in the assets folder
// (fonts/DejaVuSans.ttf, and fonts/DejaVuSans-Bold.ttf for bold labels).
// Each label keeps its rendering until its text, size, weight, wrap width or
// line alignment changes. The rendering is white, drawn with the label's
// colour as a colour modulation, so colour and alpha changes need no new
// rendering. Once a label's colour has held for a frame it also gets a copy
// with the colour in its pixels, which the software renderer blends far
// faster than a modulated one (alpha stays a modulation).
// A missing font logs one error; its labels then read as null.
class TextCache {
public:
    static constexpr const char* REGULAR_FONT = "fonts/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "fonts/DejaVuSans-Bold.ttf";

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels at the drawn font size
        bool coloured = false;      // the label's colour is in the pixels: no colour modulation
    };

    TextCache(SDL_Renderer* renderer, std::string assetsRoot);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label's texture for a wrap width in drawn pixels (0: break at line
    // breaks only), rasterised at its font size times `scale` so that a
    // label drawn smaller than laid out stays sharp.
    const Rendered& Get(const Text& text, int wrapWidth, float scale = 1);
    // Drops textures of labels not asked for since the last call.
    void EndFrame();
    int RenderCount() const { return _renders; }
    bool FontMissing(bool bold) const;

private:
    struct Entry {
        Handle<Text> owner;
        std::string text;
        int size = 0, wrap = 0, align = 0;
        bool bold = false;
        bool used = false;
        Rendered rendered;              // white
        SDL_Surface* white = nullptr;   // its pixels, for coloured copies
        Rendered coloured;              // in bakedColour, when made
        uint32_t bakedColour = 0;
        uint32_t lastColour = 0;        // as asked for last time
    };
    static void Release(Entry& entry);
    void Bake(Entry& entry, uint32_t colour);
    TTF_Font* Font(int size, bool bold);

    SDL_Renderer* _renderer;
    std::string _assetsRoot;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    bool _missing[2] = {false, false};
    std::unordered_map<const Text*, Entry> _entries;
    int _renders = 0;
};

}  // namespace Engine
