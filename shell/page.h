#pragma once

#include <cstdint>
#include <string>

// The application's pages. One template per value; PageOpener shows them.
enum class Page : int32_t {
    StartLoading = 0,
    MainMenu = 1,
    Instruction = 2,
    Settings = 3,
    Politics = 4,
    Addons = 5,
    AddonInfo = 6,
    AddonSupportedVersions = 7,
    AddonInstaller = 8,
    CancelInstall = 9,
};

// Every page, in value order.
inline constexpr Page ALL_PAGES[] = {
    Page::StartLoading, Page::MainMenu,  Page::Instruction,           Page::Settings,       Page::Politics,
    Page::Addons,       Page::AddonInfo, Page::AddonSupportedVersions, Page::AddonInstaller, Page::CancelInstall,
};

// The enumeration name ("MainMenu"); the number itself for a value outside the list.
std::string PageName(Page page);
