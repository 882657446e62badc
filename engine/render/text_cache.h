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
// line alignment changes. The texture carries the label's colour (tint
// included) baked into its pixels, made again from the kept white rendering
// when the colour changes, without rendering the text again; so it is drawn
// without a colour modulation, which the software renderer blends far more
// slowly. Alpha is left to the alpha modulation.
// A missing font logs one error; its labels then read as null.
class TextCache {
public:
    static constexpr const char* REGULAR_FONT = "fonts/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "fonts/DejaVuSans-Bold.ttf";

    struct Rendered {
        SDL_Texture* texture = nullptr;  // the glyphs in the label's colour
        int width = 0, height = 0;       // pixels at the label's font size
    };

    TextCache(SDL_Renderer* renderer, std::string assetsRoot);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label's texture for a wrap width (0: break at line breaks only),
    // in the label's drawn colour.
    const Rendered& Get(const Text& text, int wrapWidth);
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
        Rendered rendered;
        SDL_Surface* white = nullptr;  // the rendering, white glyphs
        uint32_t colour = 0;           // RGB baked into the texture
    };
    void Tint(Entry& entry, uint32_t colour);
    TTF_Font* Font(int size, bool bold);

    SDL_Renderer* _renderer;
    std::string _assetsRoot;
    std::map<std::pair<int, bool>, TTF_Font*> _fonts;
    bool _missing[2] = {false, false};
    std::unordered_map<const Text*, Entry> _entries;
    int _renders = 0;
};

}  // namespace Engine
