/*
 * Copies and reads text through SDL while its video subsystem is up, with a process-wide string as
 * the fallback.
 */
#include "platform/clipboard.h"

#include <SDL.h>

#include "engine/io/log.h"

namespace Platform {
namespace {

std::string& LocalText() {
    static std::string text;
    return text;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    // Stored on every copy, so GetText has it to return when SDL holds no text.
    LocalText() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
        Engine::Log::Warning("The clipboard could not be written: " + std::string(SDL_GetError()));
}

std::string Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string result = text ? text : "";
        SDL_free(text);
        return result;
    }
    return LocalText();
}

}  // namespace Platform
