/*
 * Checks how the start-up language is chosen: an explicit choice wins, then the stored index into
 * the offered list, then the system's language string, and English when none of them fits. Further
 * tests cover which environment variable supplies the system string and how a choice is stored.
 */
#include "settings/startup_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/preferences.h"

namespace {

// The order matters because preferences store a position in this list: 0 is English and 1 is
// Russian.
const std::vector<Engine::Locale> OFFERED = {{"en", "English"}, {"ru", "Русский"}};

TEST(StartupLocaleTest, GivenThenStoredThenSystemThenEnglish) {
    struct Case {
        const char* name;
        const char* given;
        int stored;  // -100: none stored
        const char* system;
        const char* expected;
    };
    // An index outside the list counts as no choice. With two locales, a stored 5 falls through to
    // the system's "ru", and a stored -1 with no system language ends at "en".
    const std::vector<Case> cases = {
        {"nothing known", "", -100, "", "en"},
        {"system Russian", "", -100, "ru_RU.UTF-8", "ru"},
        {"system German", "", -100, "de_DE.UTF-8", "en"},
        {"system C locale", "", -100, "C.UTF-8", "en"},
        {"stored beats system", "", 0, "ru_RU.UTF-8", "en"},
        {"stored Russian", "", 1, "en_GB.UTF-8", "ru"},
        {"stored index out of range", "", 5, "ru", "ru"},
        {"stored negative", "", -1, "", "en"},
        {"given beats stored", "en", 1, "ru", "en"},
        {"given Russian", "ru", 0, "", "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Preferences preferences;
        if (c.stored != -100) preferences.SetInt(StartupLocale::SELECTED_LOCALE_KEY, c.stored);
        EXPECT_EQ(StartupLocale::Choose(c.given, preferences, c.system, OFFERED), c.expected);
    }
}

TEST(StartupLocaleTest, SystemLanguageIsTheFirstVariableThatIsSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"ru_RU.UTF-8", "en_US.UTF-8", "de_DE", "ru_RU.UTF-8"},
        {"", "ru_RU.UTF-8", "en_US", "ru_RU.UTF-8"},
        {nullptr, nullptr, "ru_UA", "ru_UA"},
        {nullptr, nullptr, nullptr, ""},
    };
    // A null pointer removes the variable, while an empty string sets it to empty. The second case
    // relies on the difference: an empty LC_ALL must be passed over in favour of LC_MESSAGES.
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(StartupLocale::SystemLanguage(), c.expected);
    }
    // The environment belongs to the whole process, so values left here would reach later tests.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

TEST(StartupLocaleTest, RememberStoresTheIndexOfAnOfferedLocaleOnly) {
    Engine::Preferences preferences;
    StartupLocale::Remember(preferences, "ru", OFFERED);
    EXPECT_EQ(preferences.GetInt(StartupLocale::SELECTED_LOCALE_KEY, -1), 1);
    // "fr" is not offered, so the index 1 written for "ru" must survive.
    StartupLocale::Remember(preferences, "fr", OFFERED);
    EXPECT_EQ(preferences.GetInt(StartupLocale::SELECTED_LOCALE_KEY, -1), 1);
}

}  // namespace
