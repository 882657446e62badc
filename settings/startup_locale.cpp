/*
 * Picks the launch locale by falling through a fixed order of sources. Except when nothing is
 * offered, a source counts only if it leads to an offered locale, so an unusable value passes to
 * the next one. The stored choice is a position in the list, so Remember and Choose need the same
 * list order.
 */
#include "settings/startup_locale.h"

#include <cstdlib>

#include "engine/io/preferences.h"

namespace {

bool IsOffered(const std::string& code, const std::vector<Engine::Locale>& available) {
    for (const auto& locale : available)
        if (locale.code == code) return true;
    return false;
}

}  // namespace

std::string StartupLocale::Choose(const std::string& given, const Engine::Preferences& preferences,
                                  const std::string& systemLanguage, const std::vector<Engine::Locale>& available) {
    if (available.empty()) return given;
    if (IsOffered(given, available)) return given;
    if (preferences.HasKey(SELECTED_LOCALE_KEY)) {
        int index = preferences.GetInt(SELECTED_LOCALE_KEY);
        // An index stored for a longer list, such as 3 when two locales are offered, is ignored.
        if (index >= 0 && static_cast<size_t>(index) < available.size()) return available[index].code;
    }
    // "ru_RU.UTF-8", "ru" and the like; every other language starts in English.
    if (systemLanguage.rfind("ru", 0) == 0 && IsOffered("ru", available)) return "ru";
    return IsOffered("en", available) ? "en" : available.front().code;
}

std::string StartupLocale::SystemLanguage() {
    // Follows the POSIX precedence: LC_ALL overrides LC_MESSAGES, and LANG is the fallback.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "";
}

void StartupLocale::Remember(Engine::Preferences& preferences, const std::string& code,
                             const std::vector<Engine::Locale>& available) {
    // A code that is not offered leaves the stored choice unchanged.
    for (size_t i = 0; i < available.size(); ++i)
        if (available[i].code == code) preferences.SetInt(SELECTED_LOCALE_KEY, static_cast<int>(i));
}
