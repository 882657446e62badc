/*
 * Drives the whole app through short scripts of taps and waits, then judges it by what each run
 * leaves: JSON dumps of the scene, screenshots, log lines and the preferences file. The first test
 * changes settings and restarts on the same data folder to see them come back. The second sets
 * locale variables, a stored choice and the --locale argument against each other to find which one
 * decides the language. Each script is the shared walk to the settings page plus the steps of its
 * own, so a dump shows the state at its place in the script.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/app_run_test.h"

namespace {

using namespace TestSupport;

const std::string NO_FILL_SANDBOX = AppTestFile("no_fill_sandbox.json");
const std::string APP_ID = "com.example.settingscheck";
// Built from the same identifier that is handed to the app with --app-id, so a match shows that
// the argument reached both rating and sharing.
const std::string STORE_PAGE = "https://play.google.com/store/apps/details?id=" + APP_ID;

// A field of a component of the object whose path ends in `suffix`, or null.
json Field(const json& dump, const std::string& suffix, const std::string& type, const std::string& key) {
    // The first component of the type decides. A missing object, component or key gives null,
    // which differs from every value the tests expect, so an absent field fails a comparison with
    // a literal.
    if (const json* object = Find(dump, suffix))
        for (const json& c : (*object)["components"])
            if (c["type"] == type) return c.value(key, json());
    return json();
}

// -99 stands for both an empty read and a missing key, so neither can pass for the stored values 0
// and 1. The empty text is caught first because json::parse throws on it.
int VolumeValueIn(const std::string& dataDir) {
    std::string text = TestSupport::ReadFile(dataDir + "/preferences.json");
    return text.empty() ? -99 : json::parse(text).value("VolumeValue", -99);
}

// -1 means that there is no counter, so a check for 0 also proves that the component is in the
// dump.
int ClicksIn(const json& dump) {
    json clicks = Field(dump, "ButtonSoundPlayer", "ButtonSoundPlayer", "clicksPlayed");
    return clicks.is_number() ? clicks.get<int>() : -1;
}

// A prefix for other scripts: it ends with a newline so that more commands can be appended
// directly. It dumps menu.json before it opens the settings, so that dump shows the menu as the
// launch made it, before any choice on the settings page.
const char* TO_SETTINGS = R"(await TapToContinueText 10
tap TapToContinueText
wait 0.5
dump menu.json
tap OpenSettingsButton
wait 0.5
)";

// Language back and forth, the sound switch, rating and sharing.
const char* FIRST_RUN = R"(screenshot settings_en
dump settings_en.json
tap LanguageButton1
frames 2
screenshot settings_ru
dump settings_ru.json
tap LanguageButton0
frames 2
dump settings_en_again.json
tap SoundVolumeButton
frames 2
screenshot sound_off
dump sound_off.json
tap RateUsButton
tap ShareButton
frames 2
screenshot share_sheet
dump share.json
tap CopyButton
frames 2
dump copied.json
tap ShareButton
frames 2
dump share_again.json
tap CloseShareSheetButton
frames 2
dump closed.json
)";

// After a restart on the same data folder: the stored choice comes back
// when the settings page creates the switch.
const char* SECOND_RUN = R"(dump settings.json
tap SoundVolumeButton
frames 2
dump sound_on.json
tap ReturnButton
wait 0.5
dump menu_again.json
)";

TEST(SettingsRunTest, LanguageSoundRatingAndSharingSurviveARestart) {
    AppRun first = RunApp({.script = std::string(TO_SETTINGS) + FIRST_RUN,
                           .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--app-id", APP_ID}});
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    for (const char* shot : {"settings_en", "settings_ru", "sound_off", "share_sheet"})
        EXPECT_TRUE(first.HasScreenshot(shot)) << shot;

    // Every fixed label follows the selected locale, there and back.
    json en = Dump(first, "settings_en.json");
    json ru = Dump(first, "settings_ru.json");
    json enAgain = Dump(first, "settings_en_again.json");
    struct Label {
        const char* path;
        const char* english;
        const char* russian;
    };
    // The last row expects the same text in both languages: the button for Russian keeps its own
    // name whatever the locale is.
    for (Label l : {Label{"Settings/SafeZone/Header/TitleText", "Settings", "Настройки"},
                    Label{"LanguageText", "Language", "Язык"},
                    Label{"SoundVolumeButton/Label", "Button sounds", "Звук кнопок"},
                    Label{"RateUsButton/Label", "Rate us", "Оценить нас"},
                    Label{"ShareButton/Label", "Share with friends", "Поделиться с друзьями"},
                    Label{"LanguageButton1/Label", "Русский", "Русский"}}) {
        EXPECT_EQ(TextOf(en, l.path), l.english) << l.path;
        EXPECT_EQ(TextOf(ru, l.path), l.russian) << l.path;
        EXPECT_EQ(TextOf(enAgain, l.path), l.english) << l.path;
    }
    // Compares the image bytes, so the language has to change the drawn picture and not just the
    // dumped texts.
    EXPECT_NE(TestSupport::ReadFile(first.ScreenshotsDir() + "/settings_en.png"),
              TestSupport::ReadFile(first.ScreenshotsDir() + "/settings_ru.png"));

    // First launch: sound on; one press turns it off, shows the off icon and
    // stores 0; later clicks are silent.
    EXPECT_EQ(Field(en, "SoundVolumeButton", "SoundVolumeControllerButton", "isSoundEnabled"), json(true));
    EXPECT_EQ(Field(en, "SoundVolumeButton/SoundIcon", "Image", "sprite"), json("icons/sound_on"));
    json off = Dump(first, "sound_off.json");
    EXPECT_EQ(Field(off, "SoundVolumeButton", "SoundVolumeControllerButton", "isSoundEnabled"), json(false));
    EXPECT_EQ(Field(off, "SoundVolumeButton/SoundIcon", "Image", "sprite"), json("icons/sound_off"));
    EXPECT_EQ(VolumeValueIn(first.DataDir()), 0);
    // One tap, on LanguageButton1, lies between the two dumps, hence the difference of one.
    EXPECT_EQ(ClicksIn(ru), ClicksIn(en) + 1) << "the language button clicked";
    EXPECT_EQ(ClicksIn(en), 0) << "silent until the settings page made the first switch";
    // Five taps lie between sound_off.json and closed.json: rate, share, copy, share again and
    // close. None of them may raise the count.
    EXPECT_EQ(ClicksIn(Dump(first, "closed.json")), ClicksIn(off)) << "rate and share are silent with sound off";

    // Rating opens the store page of this identifier; sharing offers it.
    EXPECT_EQ(first.CountLog("Open URL: "), 1);
    // Together with the count of the bare prefix above, this shows that exactly one address was
    // opened and that it was this one.
    EXPECT_EQ(first.CountLog("Open URL: " + STORE_PAGE), 1);
    json share = Dump(first, "share.json");
    EXPECT_EQ(TextOf(share, "ShareSheet/Panel/ShareText"), STORE_PAGE);
    EXPECT_EQ(first.CountLog("Copied to clipboard: " + STORE_PAGE), 1);
    EXPECT_EQ(Find(Dump(first, "copied.json"), "ShareSheet"), nullptr) << "copying closes the sheet";
    EXPECT_EQ(TextOf(Dump(first, "share_again.json"), "ShareSheet/Panel/ShareText"), STORE_PAGE) << "a new sheet";
    EXPECT_EQ(Find(Dump(first, "closed.json"), "ShareSheet"), nullptr);

    // Restart in Russian on the same data folder.
    AppRun second = RunApp({.script = std::string(TO_SETTINGS) + SECOND_RUN,
                            .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--data-dir", first.DataDir(),
                                          "--locale", "ru"}});
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;
    json settings = Dump(second, "settings.json");
    EXPECT_EQ(TextOf(settings, "SoundVolumeButton/Label"), "Звук кнопок");
    EXPECT_EQ(ClicksIn(Dump(second, "menu.json")), 0);
    EXPECT_EQ(ClicksIn(settings), 0) << "silent until the stored choice is read, and it is off";
    EXPECT_EQ(Field(settings, "SoundVolumeButton", "SoundVolumeControllerButton", "isSoundEnabled"), json(false));
    EXPECT_EQ(Field(settings, "SoundVolumeButton/SoundIcon", "Image", "sprite"), json("icons/sound_off"));
    json on = Dump(second, "sound_on.json");
    EXPECT_EQ(Field(on, "SoundVolumeButton", "SoundVolumeControllerButton", "isSoundEnabled"), json(true));
    // The second run was given the first run's data folder, so the new value is read from there.
    EXPECT_EQ(VolumeValueIn(first.DataDir()), 1);
    // Two taps follow settings.json, the sound switch and the return button, but the count goes
    // from 0 to 1: the tap that turns the sound on is not counted.
    EXPECT_EQ(ClicksIn(Dump(second, "menu_again.json")), 1) << "the return button clicked";

    for (const AppRun* run : {&first, &second})
        for (const auto& line : run->log)
            EXPECT_TRUE(line.level == "info") << line.level << ": " << line.message;
}

// The language a launch starts with: a choice made on the settings page
// is kept for the next launch; without one, the system's language decides
// (Russian for a "ru..." language, English for any other).
TEST(SettingsRunTest, TheLanguageChoiceIsRememberedElseTheSystemsLanguage) {
    // By POSIX rules LC_ALL outranks LC_MESSAGES, which outranks LANG. All three are cleared so
    // that a value from the machine cannot override the LANG set below.
    const char* locales[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : locales) {
        // The value is copied into a string before unsetenv, which may invalidate the pointer from
        // getenv. A variable that was not set is not recorded, and so stays unset at the end.
        if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
        unsetenv(name);
    }
    auto menuTitle = [&](const AppRun& run) { return TextOf(Dump(run, "menu.json"), "OpenSettingsButton/Label"); };

    AppRun chosen = RunApp({.script = std::string(TO_SETTINGS) + "tap LanguageButton1\nwait 0.5\ndump chosen.json\n",
                            .arguments = {"--ads-sandbox", NO_FILL_SANDBOX}});
    ASSERT_EQ(chosen.exitCode, 0) << chosen.stderrText;
    // menu.json was dumped before the tap on LanguageButton1, so this title is still the one from
    // a launch with no stored choice and no locale variable.
    const std::string english = menuTitle(chosen);
    json picked = Dump(chosen, "chosen.json");
    EXPECT_NE(Field(picked, "LanguageButton1", "Image", "color"), Field(picked, "LanguageButton0", "Image", "color"))
        << "the selected language's button looks selected";

    // The system says English while the stored choice is Russian, so the title shows which of the
    // two wins.
    setenv("LANG", "en_US.UTF-8", 1);
    AppRun restarted = RunApp({.script = std::string(TO_SETTINGS) + "dump settings.json\n",
                               .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--data-dir", chosen.DataDir()}});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.stderrText;
    const std::string russian = menuTitle(restarted);
    EXPECT_NE(russian, english) << "the stored choice beats the system's language";
    json settings = Dump(restarted, "settings.json");
    EXPECT_EQ(TextOf(settings, "LanguageText"), "Язык");
    EXPECT_EQ(Field(settings, "LanguageButton1", "Image", "color"), Field(picked, "LanguageButton1", "Image", "color"));

    struct Case {
        const char* lang;
        const std::string& expected;
    };
    // These runs are not pointed at the folder with the stored choice. If that choice were read,
    // the German case would show the Russian title.
    for (Case c : {Case{"ru_RU.UTF-8", russian}, Case{"de_DE.UTF-8", english}}) {
        setenv("LANG", c.lang, 1);
        AppRun fresh = RunApp({.script = std::string(TO_SETTINGS), .arguments = {"--ads-sandbox", NO_FILL_SANDBOX}});
        EXPECT_EQ(menuTitle(fresh), c.expected) << c.lang;
    }
    // Both LANG and the stored choice now ask for Russian, so an English title has to come from
    // --locale.
    setenv("LANG", "ru_RU.UTF-8", 1);
    AppRun given = RunApp({.script = std::string(TO_SETTINGS),
                           .arguments = {"--ads-sandbox", NO_FILL_SANDBOX, "--data-dir", chosen.DataDir(), "--locale", "en"}});
    EXPECT_EQ(menuTitle(given), english) << "--locale beats everything";
    // Removes the test's own LANG first, so that it does not linger when the machine had none to
    // restore.
    unsetenv("LANG");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace
