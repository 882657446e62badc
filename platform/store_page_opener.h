#pragma once

#include <string>

namespace Platform {

// The application's page in the Android application store, and the opener
// that shows it.
class StorePageOpener {
public:
    // The app-details page: nothing but the identifier goes after "id=".
    static constexpr const char* STORE_PAGE_PREFIX = "https://play.google.com/store/apps/details?id=";

    static std::string StorePageAddress(const std::string& applicationId);

    // Hands the address to the system's address opener (Engine::OpenUrl):
    // a window run opens it on the desktop once UseSystemOpener() was
    // called; otherwise (headless runs, tests) it is only written to the log
    // as "Open URL: <address>".
    static void Open(const std::string& address);

    // Makes Engine::OpenUrl open addresses with the desktop's own handler
    // (SDL_OpenURL). For window runs only; never call it from tests.
    static void UseSystemOpener();
};

}  // namespace Platform
