/*
 * Starts SDL, then SDL_ttf, then SDL_image, and stops them in reverse. If one of the first two
 * fails, the reason is kept and the destructor does nothing.
 */
#include "engine/render/sdl_session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace Engine {

SdlSession::SdlSession(Mode mode) {
    if (mode == Mode::Headless) {
        // The 1 replaces a value already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetMainReady();
    // Pictures scaled up or down look smooth, not blocky.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("SDL_Init: ") + SDL_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        _error = std::string("TTF_Init: ") + TTF_GetError();
        // SDL is stopped here because the destructor skips a session that is not ok.
        SDL_Quit();
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    _ok = true;
}

SdlSession::~SdlSession() {
    if (!_ok) return;
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

}  // namespace Engine
