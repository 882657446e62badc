// The preferences file: any bytes in preferences.json. The reader must not
// crash, must keep exactly the integer values that fit an int, and what it
// writes back must read back the same.

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/io/preferences.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::InstallQuietLog();
    const std::filesystem::path path = Fuzz::ProcessTempDir() / "preferences.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    Fuzz::WriteFile(path, text);

    Engine::Preferences preferences(path.string());

    // The values the file holds that fit an int, read independently.
    std::map<std::string, int> expected;
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_discarded() && document.is_object()) {
        for (auto& [key, value] : document.items()) {
            if (value.is_number_unsigned() && value.get<uint64_t>() <= uint64_t(INT_MAX))
                expected[key] = static_cast<int>(value.get<uint64_t>());
            else if (value.is_number_integer() && !value.is_number_unsigned() && value.get<int64_t>() >= INT_MIN &&
                     value.get<int64_t>() <= INT_MAX)
                expected[key] = static_cast<int>(value.get<int64_t>());
            else
                Fuzz::Check(!preferences.HasKey(key), "a value that is not an int was kept: " + key);
        }
    }
    for (auto& [key, value] : expected) {
        Fuzz::Check(preferences.HasKey(key), "an int value was dropped: " + key);
        Fuzz::Check(preferences.GetInt(key) == value, "an int value changed: " + key);
    }

    // Written back and read again, nothing changes.
    const std::string marker = "fuzz\x1f" "marker";
    if (expected.count(marker)) return 0;
    preferences.SetInt(marker, 7);
    Fuzz::Check(preferences.Flush(), "the preferences file could not be written");
    Engine::Preferences reread(path.string());
    Fuzz::Check(reread.GetInt(marker) == 7, "the written value did not read back");
    for (auto& [key, value] : expected)
        Fuzz::Check(reread.HasKey(key) && reread.GetInt(key) == value, "a value did not survive a write: " + key);
    return 0;
}
