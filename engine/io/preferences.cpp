/*
 * Holds integer values in a map that is filled from a JSON file on construction and written back
 * as a whole. Changes only mark the map dirty; Flush clears the mark once the write has worked, so
 * a failed write stays pending. FlushWhenDue wraps Flush with growing pauses between retries.
 */
#include "engine/io/preferences.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/atomic_file.h"
#include "engine/io/log.h"

namespace Engine {

Preferences::Preferences(std::string filePath) : _filePath(std::move(filePath)) { Load(); }

void Preferences::Load() {
    std::ifstream in(_filePath, std::ios::binary);
    if (!in) return;
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The false turns exceptions off: bad syntax comes back as a discarded value, tested below.
    nlohmann::json document = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("Preferences file " + _filePath + " is not a JSON object; starting with no preferences");
        return;
    }
    bool skipped = false;
    for (auto& [key, value] : document.items()) {
        // Unsigned numbers are range-checked as such: read as int64_t, those
        // above its range would wrap to negative values.
        bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int>::max();
        // With a 32-bit int, 3000000000 fails the unsigned test and 1.5 fails both; -5 passes
        // through the signed one.
        if (fits)
            _values[key] = value.get<int>();
        else
            skipped = true;
    }
    // Loading leaves _dirty false, so ignored values stay in the file until the next changed value
    // is flushed, which rewrites it without them.
    if (skipped) Log::Warning("Preferences file " + _filePath + " has values that are not integers; they were ignored");
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int value) {
    auto it = _values.find(key);
    // Storing an equal value causes no write. A new key is stored even when its value is 0, since
    // HasKey must then find it.
    if (it != _values.end() && it->second == value) return;
    _values[key] = value;
    _dirty = true;
}

bool Preferences::HasKey(const std::string& key) const { return _values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) _dirty = true;
}

void Preferences::DeleteAll() {
    if (!_values.empty()) _dirty = true;
    _values.clear();
}

bool Preferences::Flush() {
    if (!_dirty) return true;
    // Without a path the values live in memory only, and there is nothing to retry.
    if (_filePath.empty()) {
        _dirty = false;
        return true;
    }
    nlohmann::json document = nlohmann::json::object();
    for (auto& [key, value] : _values) document[key] = value;
    std::string error;
    // Keys that are not UTF-8 cannot be written as JSON; replaced, not thrown.
    if (!WriteFileAtomically(_filePath, document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             &error)) {
        if (error != _lastError) Log::Error("Could not write preferences file " + _filePath + ": " + error);
        _lastError = error;
        return false;
    }
    // Forgetting the error lets the same one be logged again if it returns after a good write.
    _lastError.clear();
    _dirty = false;
    return true;
}

void Preferences::FlushWhenDue(double now) {
    constexpr double FIRST_PAUSE = 1, LONGEST_PAUSE = 64;
    if (!_dirty || now < _retryAt) return;
    if (Flush()) {
        _retryPause = 0;
        return;
    }
    // If writes fail from time 10 on, the pause is 1 and the next try is due at 11; failing then,
    // it is 2 and due at 13, and so on up to 64.
    _retryPause = _retryPause > 0 ? std::min(_retryPause * 2, LONGEST_PAUSE) : FIRST_PAUSE;
    _retryAt = now + _retryPause;
}

}  // namespace Engine
