#include "platform/store_page_opener.h"

#include <SDL.h>

#include "engine/io/log.h"
#include "engine/io/open_url.h"

namespace Platform {

std::string StorePageOpener::StorePageAddress(const std::string& applicationId) {
    return STORE_PAGE_PREFIX + applicationId;
}

void StorePageOpener::Open(const std::string& address) { Engine::OpenUrl(address); }

void StorePageOpener::UseSystemOpener() {
    Engine::SetOpenUrlBackend([](const std::string& address) {
        Engine::Log::Info("Open URL: " + address);
        if (SDL_OpenURL(address.c_str()) != 0)
            Engine::Log::Warning("The address could not be opened: " + std::string(SDL_GetError()));
    });
}

}  // namespace Platform
