#pragma once

#include <string>

#include "install/addon_open_result.h"

// Hands a copied add-on file to the game and classifies the outcome. Foreseen
// failures (file gone, game missing, platform without the bridge) are
// returned quietly; any other failure is written to the debug log at
// exception level and reported to the analytics client.
class AddonOpener {
public:
    AddonOpener() = delete;

    static AddonOpenResult OpenAddon(const std::string& pathToAddon);

    // The text that marks a missing application in a Java error (ordinal,
    // case-sensitive).
    static constexpr const char* ACTIVITY_NOT_FOUND = "ActivityNotFoundException";
};
