/*
 * Serves texts by table, key and locale from JSON files that are read on demand and cached.
 * Construction requests start-up, and RunPhase completes it in a later frame by choosing a locale,
 * loading its tables and raising the signal. GetString does not wait for that: it goes through
 * FindTable, which reads what is needed. Failed reads are remembered as well, so a file is tried
 * once until the folder changes. Lookups modify these caches without a lock, so calls must not
 * overlap across threads.
 */
#include "engine/localisation/localization.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/io/app_paths.h"
#include "engine/io/log.h"

namespace Engine {
namespace {

const std::vector<Locale>& BuiltInLocales() {
    static const std::vector<Locale> locales{{"en", "English"}, {"ru", "Русский"}};
    return locales;
}

// The file's contents, or an error saying it cannot be had.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("the file is missing or cannot be read");
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The file's JSON, or an error that says what is wrong with it.
nlohmann::json ReadJsonFile(const std::string& path) {
    std::string contents = ReadFile(path);
    try {
        return nlohmann::json::parse(contents);
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error("the file is not valid JSON");
    }
}

std::vector<Locale> ParseLocales(const nlohmann::json& json) {
    if (!json.is_array() || json.empty()) throw std::runtime_error("expected a non-empty array of locales");
    std::vector<Locale> locales;
    // One bad item rejects the whole list: the exception reaches LoadLocales, which then offers
    // the built-in locales.
    for (auto& item : json) {
        if (!item.is_object() || !item.contains("code") || !item["code"].is_string() ||
            item["code"].get<std::string>().empty())
            throw std::runtime_error("every locale needs a \"code\" string");
        // The code names the folder of the locale's tables: it must stay a
        // plain folder name inside the tables folder.
        const std::string code = item["code"].get<std::string>();
        if (code == "." || code == ".." || code.find_first_of("/\\", 0) != std::string::npos ||
            code.find('\0') != std::string::npos)
            throw std::runtime_error("the locale code \"" + code + "\" is not a plain folder name");
        // A missing name falls back to the code, so {"code": "de"} is listed as "de". A name that
        // is not a string makes value() throw and rejects the list too.
        Locale locale{item["code"].get<std::string>(), item.value("name", item["code"].get<std::string>())};
        locales.push_back(std::move(locale));
    }
    return locales;
}

}  // namespace

Localization::Localization(World& world) : _world(world), _folder(CombinePath(world.Paths().assetsPath, "localisation")) {
    Initialize();
}

Localization::~Localization() = default;

// Forgets what was read from the old folder, including failures and reported gaps, so the new one
// is read and reported afresh. The selected locale and the initialised state are kept.
void Localization::SetTablesFolder(std::string folder) {
    _folder = std::move(folder);
    _localesLoaded = false;
    _tables.clear();
    // It points into _tables, whose entries are gone now.
    _lastTable = nullptr;
    _failedTables.clear();
    _reportedMissing.clear();
}

void Localization::Initialize() {
    // A repeated call must not move _startupFrame forward, which would put off completion.
    if (_startupRequested) return;
    _startupRequested = true;
    _startupFrame = _world.GetClock().FrameCount();
}

void Localization::WhenInitialized(std::function<void()> callback) {
    if (!callback) return;
    if (_initialized) {
        callback();
        return;
    }
    // A one-shot handler: it disconnects itself when it runs (its connection
    // goes with it, or with the signal if start-up never completes).
    auto connection = std::make_shared<Connection>();
    *connection = InitializationCompleted().Connect([connection, callback = std::move(callback)] {
        connection->Disconnect();
        callback();
    });
}

const std::vector<Locale>& Localization::AvailableLocales() {
    LoadLocales();
    return _locales;
}

void Localization::LoadLocales() {
    if (_localesLoaded) return;
    // Set before reading, so a broken list is logged once and not read again at each call.
    _localesLoaded = true;
    const std::string path = CombinePath(_folder, "locales.json");
    try {
        _locales = ParseLocales(ReadJsonFile(path));
    } catch (const std::exception& error) {
        Log::Error("Localisation: cannot read the locale list " + path + ": " + error.what() +
                   "; offering en, ru");
        _locales = BuiltInLocales();
    }
}

bool Localization::SetSelectedLocale(const std::string& code) {
    for (const Locale& locale : AvailableLocales()) {
        if (locale.code != code) continue;
        // Choosing the current locale again succeeds without raising the signal.
        if (_selected.code == code) return true;
        // Stored before the signal goes out, so a handler that calls GetString already gets the
        // new locale.
        _selected = locale;
        _selectedLocaleChanged.Emit(_selected);
        return true;
    }
    Log::Warning("Localisation: the locale \"" + code + "\" is not available");
    return false;
}

const std::string& Localization::EffectiveLocaleCode() {
    if (!_selected.code.empty()) return _selected.code;
    static const std::string none;
    // Before a selection this is the first offered locale, the same one that CompleteStartup would
    // choose.
    const auto& locales = AvailableLocales();
    return locales.empty() ? none : locales.front().code;
}

std::string Localization::MissingEntryText(const std::string& table, const std::string& key) {
    return "[" + table + "/" + key + "]";
}

std::string Localization::GetString(const std::string& table, const std::string& key) {
    return GetString(table, key, EffectiveLocaleCode());
}

std::string Localization::GetString(const std::string& table, const std::string& key, const std::string& localeCode) {
    const StringTable* entries = FindTable(table, localeCode);
    if (entries) {
        if (const std::string* text = entries->Find(key)) return *text;
        // One warning per table, locale and key; a table that could not be
        // read has had its error line already.
        if (_reportedMissing.insert(localeCode + "\n" + table + "\n" + key).second)
            Log::Warning("Localisation: no entry \"" + key + "\" in table " + table + " (" + localeCode + ")");
    }
    return MissingEntryText(table, key);
}

// Tries the table found last, then the cache, then the disk. Returns null when the table could not
// be read, now or earlier.
const StringTable* Localization::FindTable(const std::string& table, const std::string& localeCode) {
    // Lookups come in runs on one table (a list's rows); tables stay where
    // they are in the map until the folder changes.
    if (_lastTable && _lastTableId.first == localeCode && _lastTableId.second == table) return _lastTable;
    auto id = std::make_pair(localeCode, table);
    auto it = _tables.find(id);
    if (it == _tables.end()) {
        if (_failedTables.count(id)) return nullptr;
        const std::string path = CombinePath(CombinePath(_folder, localeCode), table + ".json");
        try {
            // A read or parse error throws before anything is added, so _tables holds only tables
            // that parsed completely.
            it = _tables.emplace(id, StringTable::Parse(ReadFile(path))).first;
        } catch (const std::exception& error) {
            _failedTables.insert(id);
            Log::Error("Localisation: cannot read table " + table + " (" + localeCode + ") from " + path + ": " +
                       error.what());
            return nullptr;
        }
    }
    // The id and the pointer change together, because the shortcut at the top trusts the pointer
    // whenever the id matches.
    _lastTableId = std::move(id);
    _lastTable = &it->second;
    return _lastTable;
}

void Localization::CompleteStartup() {
    LoadLocales();
    // A locale selected before start-up is kept. The default is set without raising
    // SelectedLocaleChanged; waiters hear of it through InitializationCompleted.
    if (_selected.code.empty() && !_locales.empty()) _selected = _locales.front();
    // Reads the selected locale's tables now, so that a broken file is
    // reported at start-up rather than at the first lookup.
    std::error_code error;
    const std::filesystem::path localeFolder = std::filesystem::path(_folder) / _selected.code;
    std::vector<std::string> tables;
    // With the error code, a missing locale folder ends the loop at once instead of throwing, and
    // start-up still completes. A file Menu.json yields the table name "Menu".
    for (std::filesystem::directory_iterator it(localeFolder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json") tables.push_back(it->path().stem().string());
    // Directory order is unspecified; sorting keeps the order of any error lines the same from run
    // to run.
    std::sort(tables.begin(), tables.end());
    // The result is not needed: FindTable caches the table, or logs and remembers the failure.
    for (const std::string& table : tables) FindTable(table, _selected.code);
    // Set before the signal, so that handlers see IsInitialized() as true and a WhenInitialized
    // call made from one runs its callback at once.
    _initialized = true;
    _initializationCompleted.Emit();
}

void Localization::RunPhase(FramePhase phase) {
    if (phase != FramePhase::EarlyUpdate || _initialized || !_startupRequested) return;
    // Requested in frame 10, start-up is held back for the rest of that frame and completes in the
    // EarlyUpdate of frame 11. This leaves the creator time to connect handlers or change the
    // folder.
    if (_world.GetClock().FrameCount() <= _startupFrame) return;
    CompleteStartup();
}

}  // namespace Engine
