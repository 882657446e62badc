/*
 * Maps a page value to its enumeration name, with the decimal number as the fallback.
 */
#include "shell/page.h"

std::string PageName(Page page) {
    // There is no default case, so a compiler's switch warning can report a page added without a
    // name.
    switch (page) {
        case Page::StartLoading: return "StartLoading";
        case Page::MainMenu: return "MainMenu";
        case Page::Instruction: return "Instruction";
        case Page::Settings: return "Settings";
        case Page::Politics: return "Politics";
        case Page::Addons: return "Addons";
        case Page::AddonInfo: return "AddonInfo";
        case Page::AddonSupportedVersions: return "AddonSupportedVersions";
        case Page::AddonInstaller: return "AddonInstaller";
        case Page::CancelInstall: return "CancelInstall";
    }
    return std::to_string(static_cast<int32_t>(page));
}
