#include "engine/localisation/string_table.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/read_hint.h"

namespace Engine {

// Reads the JSON text event by event into the table, without building a
// document first. Values nested below the entries are skipped; whether an
// entry's last value is a string is noted, and judged once the whole text
// has parsed (a syntax error anywhere is what gets reported first).
class StringTable::Reader final : public nlohmann::json::json_sax_t {
public:
    explicit Reader(StringTable& table) : _table(table) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool string(string_t& value) override {
        if (!AtEntry()) return Value();
        _table._entries[_entry].text = std::move(value);
        _isText[_entry] = true;
        return true;
    }
    bool key(string_t& key) override {
        if (!AtEntry()) return true;
        _entry = _table.Insert(std::move(key));
        if (_entry == _isText.size()) _isText.push_back(true);
        return true;
    }
    bool start_object(std::size_t) override {
        if (_depth == 0) _isObject = true;
        return Open();
    }
    bool start_array(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool IsObject() const { return _isObject; }
    // The smallest key, in byte order, whose last value is not a string; null when all are.
    const std::string* FirstKeyNotText() const {
        const std::string* first = nullptr;
        for (size_t i = 0; i < _isText.size(); ++i)
            if (!_isText[i] && (!first || _table._entries[i].key < *first)) first = &_table._entries[i].key;
        return first;
    }

private:
    // Directly inside the top-level object: keys and values are the entries'.
    bool AtEntry() const { return _depth == 1 && _isObject; }
    // Any value other than a string, or the start of a nested one.
    bool Value() {
        if (AtEntry()) _isText[_entry] = false;
        return true;
    }
    bool Open() {
        Value();
        ++_depth;
        return true;
    }
    bool Close() {
        --_depth;
        return true;
    }

    StringTable& _table;
    int _depth = 0;
    bool _isObject = false;
    size_t _entry = 0;           // the entry whose value comes next
    std::vector<bool> _isText;   // by entry: its last value is a string
};

StringTable StringTable::Parse(const std::string& json) {
    StringTable table;
    Reader reader(table);
    bool parsed = false;
    try {
        parsed = nlohmann::json::sax_parse(json, &reader);
    } catch (const nlohmann::json::exception&) {
    }
    if (!parsed) throw std::runtime_error("the file is not valid JSON");
    if (!reader.IsObject()) throw std::runtime_error("expected an object of entry keys and texts");
    if (const std::string* key = reader.FirstKeyNotText())
        throw std::runtime_error("the entry \"" + *key + "\" is not a string");
    return table;
}

const std::string* StringTable::Find(std::string_view key) const {
    if (_next < _entries.size() && _entries[_next].key == key) {
        const std::string* text = &_entries[_next++].text;
        // Read hints for the lookup that will likely follow: the entry after
        // next, and the next entry's text (its entry came with the last hint).
        if (_next + 1 < _entries.size()) Prefetch(&_entries[_next + 1]);
        if (_next < _entries.size()) Prefetch(_entries[_next].text.data());
        return text;
    }
    int64_t index = Lookup(key, std::hash<std::string_view>{}(key));
    if (index < 0) return nullptr;
    _next = static_cast<size_t>(index) + 1;
    return &_entries[static_cast<size_t>(index)].text;
}

namespace {
// The key's hash kept in a slot's high half.
uint64_t Tag(size_t hash) { return static_cast<uint64_t>(hash) >> 32 << 32; }
constexpr uint64_t INDEX_BITS = 0xFFFFFFFF;
}  // namespace

int64_t StringTable::Lookup(std::string_view key, size_t hash) const {
    if (_slots.empty()) return -1;
    const size_t mask = _slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint64_t slot = _slots[i];
        if (slot == 0) return -1;
        if ((slot & ~INDEX_BITS) != Tag(hash)) continue;
        const size_t index = static_cast<size_t>(slot & INDEX_BITS) - 1;
        if (_entries[index].key == key) return static_cast<int64_t>(index);
    }
}

size_t StringTable::Insert(std::string key) {
    const size_t hash = std::hash<std::string_view>{}(key);
    if (int64_t index = Lookup(key, hash); index >= 0) return static_cast<size_t>(index);
    // At most half the slots in use, so probes stay short and one is always free.
    if (2 * (_entries.size() + 1) > _slots.size()) {
        _slots.assign(_slots.empty() ? 16 : 2 * _slots.size(), 0);
        for (size_t index = 0; index < _entries.size(); ++index)
            Index(index, std::hash<std::string_view>{}(_entries[index].key));
    }
    _entries.push_back({std::move(key), {}});
    Index(_entries.size() - 1, hash);
    return _entries.size() - 1;
}

void StringTable::Index(size_t index, size_t hash) {
    const size_t mask = _slots.size() - 1;
    size_t i = hash & mask;
    while (_slots[i] != 0) i = (i + 1) & mask;
    _slots[i] = Tag(hash) | (index + 1);
}

}  // namespace Engine
