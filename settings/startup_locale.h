#pragma once

#include <string>
#include <vector>

#include "engine/localisation/locale.h"

namespace Engine {
class Preferences;
}

// Which locale a launch starts with: the one given on the command line, else
// the choice stored by the language buttons, else the system's language,
// else the first offered locale (English).
class StartupLocale {
public:
    // The preference that holds the chosen locale's index among the offered ones.
    static constexpr const char* SELECTED_LOCALE_KEY = "SelectedLocale";

    StartupLocale() = delete;

    // `given` is empty when no locale was given; `systemLanguage` is what
    // SystemLanguage() read. Always one of `available` (unless it is empty).
    static std::string Choose(const std::string& given, const Engine::Preferences& preferences,
                              const std::string& systemLanguage, const std::vector<Engine::Locale>& available);
    // The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty.
    static std::string SystemLanguage();
    // Stores the index of `code` among `available`.
    static void Remember(Engine::Preferences& preferences, const std::string& code,
                         const std::vector<Engine::Locale>& available);
};
