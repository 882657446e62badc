/*
 * Renders labels to textures and reuses them from frame to frame. Get compares a label with its
 * entry; if the layout or text differs it renders the label afresh in white, otherwise it returns
 * the white texture or the coloured copy that Bake makes from the white pixels. Get marks an entry
 * as used and EndFrame clears the marks, dropping entries without one, so EndFrame belongs after
 * all of a frame's Get calls. Opened fonts are kept per size and weight until the destructor.
 */
#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace Engine {
namespace {

// Only the horizontal part of the anchor counts here; the left anchors fall to the default.
int LineAlignment(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// Resetting the whole struct makes a second call harmless.
void Free(TextCache::Rendered& r) {
    if (r.texture) SDL_DestroyTexture(r.texture);
    r = {};
}

// Clamping keeps the result within a byte, and rounding takes 0.5 to 127.5 and so to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Packs the colour as 0xRRGGBB, so (1, 0.5, 0) gives 0xFF8000. Alpha is left out, so a fading
// label keeps its coloured copy.
uint32_t RgbOf(Color c) {
    return (uint32_t{Channel(c.r)} << 16) | (uint32_t{Channel(c.g)} << 8) | uint32_t{Channel(c.b)};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string assetsRoot)
    : _renderer(renderer), _assetsRoot(std::move(assetsRoot)) {}

// Has to run while the renderer still exists and before TTF_Quit, since it destroys textures and
// closes fonts.
TextCache::~TextCache() {
    for (auto& [key, entry] : _entries) Release(entry);
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
}

bool TextCache::FontMissing(bool bold) const { return _missing[bold ? 1 : 0]; }

TTF_Font* TextCache::Font(int size, bool bold) {
    auto key = std::make_pair(size, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    // Inserts a null font first, so a failed size is found by the lookup above. The flag per
    // weight then stops other sizes from trying the same file and logging again.
    TTF_Font*& font = _fonts[key];
    if (_missing[bold ? 1 : 0]) return nullptr;
    std::string path = CombinePath(_assetsRoot, bold ? BOLD_FONT : REGULAR_FONT);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Font not found: " + path);
        _missing[bold ? 1 : 0] = true;
        return nullptr;
    }
    font = TTF_OpenFont(path.c_str(), size);
    if (!font) {
        Log::Error("Font cannot be read: " + path + " (" + TTF_GetError() + ")");
        _missing[bold ? 1 : 0] = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

void TextCache::Release(Entry& entry) {
    Free(entry.rendered);
    Free(entry.coloured);
    if (entry.white) SDL_FreeSurface(entry.white);
    entry.white = nullptr;
}

const TextCache::Rendered& TextCache::Get(const Text& text, int wrapWidth, float scale) {
    Entry& entry = _entries[&text];
    entry.used = true;
    int align = LineAlignment(text.Alignment());
    // Rounds to whole font sizes, at least 1: size 15 at scale 0.5 is 7.5 and becomes 8, while
    // size 1 at 0.3 would become 0 and is raised to 1.
    const int size = std::max(1, static_cast<int>(std::lround(text.FontSize() * scale)));
    const uint32_t colour = RgbOf(text.DrawColor());
    // The owner is checked too, because the key is only an address, which a new label can take
    // over from a destroyed one.
    if (entry.owner.Get() == &text && entry.text == text.GetText() && entry.size == size &&
        entry.bold == text.Bold() && entry.wrap == wrapWidth && entry.align == align) {
        if (entry.coloured.texture && entry.bakedColour == colour) return entry.coloured;
        // A colour that held since the last frame is worth a coloured copy.
        bool held = colour == entry.lastColour;
        // A label first asked for in red stores red; the next request in red finds it held and
        // bakes. A colour that changes at each request is not baked, and the white texture is
        // returned.
        entry.lastColour = colour;
        if (held && entry.white) {
            Bake(entry, colour);
            if (entry.coloured.texture) return entry.coloured;
        }
        return entry.rendered;
    }

    Release(entry);
    entry.owner = const_cast<Text*>(&text);
    entry.text = text.GetText();
    entry.size = size;
    entry.bold = text.Bold();
    entry.wrap = wrapWidth;
    entry.align = align;
    entry.lastColour = colour;
    if (entry.text.empty()) return entry.rendered;

    TTF_Font* font = Font(entry.size, entry.bold);
    if (!font) return entry.rendered;
    // The alignment is a setting of the font, which labels of the same size and weight share, so
    // it is set before each rendering.
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return entry.rendered;  // nothing visible (only spaces or line breaks)
    entry.rendered.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.rendered.width = surface->w;
    entry.rendered.height = surface->h;
    // The entry takes over this surface if the format fits; otherwise it keeps the converted one
    // and this one is freed. Bake relies on 32-bit ARGB pixels.
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        entry.white = surface;
    } else {
        entry.white = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
    }
    if (entry.rendered.texture) SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
    ++_renders;
    return entry.rendered;
}

// Needs entry.white to be set, which Get checks. On failure the coloured texture stays null, and
// Get falls back to the white one.
void TextCache::Bake(Entry& entry, uint32_t colour) {
    Free(entry.coloured);
    entry.bakedColour = colour;
    SDL_Surface* white = entry.white;
    SDL_Surface* tinted = SDL_CreateRGBSurfaceWithFormat(0, white->w, white->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!tinted) return;
    // The glyphs are white with their coverage in alpha: the colour
    // modulation the renderer would apply, done once.
    const uint32_t cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
    for (int y = 0; y < white->h; ++y) {
        // Rows are stepped by pitch in bytes, not by width, because SDL may pad the rows, and the
        // two surfaces may differ in it.
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(white->pixels) + y * white->pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(tinted->pixels) + y * tinted->pitch);
        for (int x = 0; x < white->w; ++x) {
            uint32_t p = from[x];
            // Each channel is scaled by the colour: 255 * 128 / 255 = 128. Alpha is copied
            // unchanged, which keeps the smooth glyph edges.
            uint32_t r = ((p >> 16) & 0xFF) * cr / 255, g = ((p >> 8) & 0xFF) * cg / 255, b = (p & 0xFF) * cb / 255;
            to[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    entry.coloured.texture = SDL_CreateTextureFromSurface(_renderer, tinted);
    entry.coloured.width = tinted->w;
    entry.coloured.height = tinted->h;
    entry.coloured.coloured = true;
    SDL_FreeSurface(tinted);
    if (entry.coloured.texture) SDL_SetTextureBlendMode(entry.coloured.texture, SDL_BLENDMODE_BLEND);
}

void TextCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // An entry whose owner is gone is dropped even if it was used in this frame.
        if (!it->second.used || !it->second.owner) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace Engine
