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
    // a window run opens it with the desktop's handler; headless runs and
    // tests only write "Open URL: <address>" to the log.
    static void Open(const std::string& address);
};

}  // namespace Platform
