#include "engine/render/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace Engine {
namespace {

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

void Free(TextCache::Rendered& r) {
    if (r.texture) SDL_DestroyTexture(r.texture);
    r = {};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string assetsRoot)
    : _renderer(renderer), _assetsRoot(std::move(assetsRoot)) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : _entries) Free(entry.rendered);
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
}

bool TextCache::FontMissing(bool bold) const { return _missing[bold ? 1 : 0]; }

TTF_Font* TextCache::Font(int size, bool bold) {
    auto key = std::make_pair(size, bold);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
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

const TextCache::Rendered& TextCache::Get(const Text& text, int wrapWidth) {
    Entry& entry = _entries[&text];
    entry.used = true;
    int align = LineAlignment(text.Alignment());
    if (entry.owner.Get() == &text && entry.text == text.GetText() && entry.size == text.FontSize() &&
        entry.bold == text.Bold() && entry.wrap == wrapWidth && entry.align == align)
        return entry.rendered;

    Free(entry.rendered);
    entry.owner = const_cast<Text*>(&text);
    entry.text = text.GetText();
    entry.size = text.FontSize();
    entry.bold = text.Bold();
    entry.wrap = wrapWidth;
    entry.align = align;
    if (entry.text.empty()) return entry.rendered;

    TTF_Font* font = Font(entry.size, entry.bold);
    if (!font) return entry.rendered;
    TTF_SetFontWrappedAlign(font, align);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) return entry.rendered;  // nothing visible (only spaces or line breaks)
    entry.rendered.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    entry.rendered.width = surface->w;
    entry.rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (entry.rendered.texture) SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
    ++_renders;
    return entry.rendered;
}

void TextCache::EndFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.used || !it->second.owner) {
            Free(it->second.rendered);
            it = _entries.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace Engine
