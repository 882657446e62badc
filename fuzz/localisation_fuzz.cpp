// The localisation tables: the input cut at the first NUL byte into the
// locale list (locales.json) and one string table, written as the table
// "Strings" of the locale "en" and of the list's first locale. The service
// starts up, offers at least one locale, and answers every lookup with text,
// whatever the files hold.

#include "engine/core/world.h"
#include "engine/localisation/localization.h"
#include "fuzz_support.h"

namespace {

// A locale code the harness may use as a folder name itself.
bool PlainName(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    for (char ch : code)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::InstallQuietLog();
    auto parts = Fuzz::SplitAtNul(data, size, 2);
    const std::string& locales = parts[0];
    const std::string table = parts.size() > 1 ? parts[1] : std::string();

    const std::filesystem::path assets = Fuzz::ProcessTempDir() / "assets";
    const std::filesystem::path folder = assets / "localisation";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    Fuzz::WriteFile(folder / "locales.json", locales);
    Fuzz::WriteFile(folder / "en" / "Strings.json", table);

    Engine::World world;
    world.Paths().assetsPath = assets.string();
    auto& localization = world.System<Engine::Localization>();
    const auto offered = localization.AvailableLocales();
    Fuzz::Check(!offered.empty(), "no locale offered");
    if (PlainName(offered.front().code))
        Fuzz::WriteFile(folder / offered.front().code / "Strings.json", table);

    world.Tick(2);
    Fuzz::Check(localization.IsInitialized(), "the start-up did not complete");
    Fuzz::Check(localization.SelectedLocale().code == offered.front().code, "the first locale is not selected");

    for (const auto& locale : offered) {
        Fuzz::Check(!locale.code.empty(), "a locale without a code");
        Fuzz::Check(locale.code != ".." && locale.code.find('/') == std::string::npos,
                    "a locale code that leaves the tables folder: " + locale.code);
        Fuzz::Check(localization.SetSelectedLocale(locale), "an offered locale cannot be selected: " + locale.code);
        for (const char* key : {"Title", "", "Missing"}) {
            std::string text = localization.GetString("Strings", key);
            Fuzz::Check(localization.GetString("Strings", key) == text, "a lookup changed between calls");
        }
        if (&locale - offered.data() >= 8) break;  // long lists only slow the search
    }
    return 0;
}
