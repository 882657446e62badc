#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/world.h"
#include "engine/localisation/locale.h"
#include "engine/localisation/string_table.h"

namespace Engine {

// The world's localisation service (World::System<Localization>()): string
// tables by table name and entry key, per locale.
//
// Files, under TablesFolder() (default: <assets>/localisation):
//   locales.json          [{"code": "en", "name": "English"}, ...] in the
//                         order offered; when missing or malformed, one
//                         error line and the built-in list en, ru.
//   <code>/<Table>.json   one table of one locale: a flat JSON object of
//                         entry key -> text.
//
// Start-up: made on first use, the service starts up by itself; the start-up
// completes in the EarlyUpdate phase of the next frame: it reads the locale
// list, selects the first locale unless one was selected before, reads the
// selected locale's tables, sets IsInitialized() and raises
// InitializationCompleted. It completes whatever the files hold, so waiters
// never hang. Routines wait for IsInitialized(); WhenInitialized(cb) runs cb
// at completion, or at once when already done.
//
// Lookups are synchronous and never fail: before start-up they read the
// table they need there and then. A missing table file or a malformed one
// gives one error line per table and locale; a missing entry gives one
// warning per table, locale and key; both return MissingEntryText(table, key),
// "[Table/key]", so the gap shows on screen.
class Localization : public FrameSystem {
public:
    explicit Localization(World& world);
    ~Localization() override;

    // Where the tables are read from; set before start-up (tests).
    void SetTablesFolder(std::string folder);
    const std::string& TablesFolder() const { return _folder; }

    // Starts the start-up if it has not started (it starts on creation too).
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    Sink<> InitializationCompleted() { return _initializationCompleted; }
    void WhenInitialized(std::function<void()> callback);

    // The offered locales, in order; read on first need.
    const std::vector<Locale>& AvailableLocales();
    // The selected locale; empty code until one is selected (at start-up the
    // first available one).
    const Locale& SelectedLocale() const { return _selected; }
    // Selects an available locale and raises SelectedLocaleChanged when it
    // differs from the current one. An unknown code gives a warning and
    // changes nothing; returns whether the code is available.
    bool SetSelectedLocale(const std::string& code);
    bool SetSelectedLocale(const Locale& locale) { return SetSelectedLocale(locale.code); }
    Sink<const Locale&> SelectedLocaleChanged() { return _selectedLocaleChanged; }

    // The entry's text in the selected locale (the first available one when
    // none is selected yet), or MissingEntryText.
    std::string GetString(const std::string& table, const std::string& key);
    // The same in a given locale.
    std::string GetString(const std::string& table, const std::string& key, const std::string& localeCode);
    static std::string MissingEntryText(const std::string& table, const std::string& key);

    void RunPhase(FramePhase phase) override;

private:
    const StringTable* FindTable(const std::string& table, const std::string& localeCode);
    void LoadLocales();
    void CompleteStartup();
    const std::string& EffectiveLocaleCode();

    World& _world;
    std::string _folder;
    bool _startupRequested = false;
    int64_t _startupFrame = -1;  // the frame in which start-up was asked for
    bool _initialized = false;
    bool _localesLoaded = false;
    std::vector<Locale> _locales;
    Locale _selected;
    // (locale, table) -> entries; a table that could not be read is kept empty
    // in _failedTables so its error is written once.
    std::map<std::pair<std::string, std::string>, StringTable> _tables;
    std::pair<std::string, std::string> _lastTableId;  // the table found last, while _lastTable is set
    const StringTable* _lastTable = nullptr;
    std::set<std::pair<std::string, std::string>> _failedTables;
    std::set<std::string> _reportedMissing;
    Signal<> _initializationCompleted;
    Signal<const Locale&> _selectedLocaleChanged;
};

}  // namespace Engine
