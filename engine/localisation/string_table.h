#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One localisation table: entry key -> text, read from a flat JSON object
// (a key given twice keeps its last text). Entries are kept in the file's
// order, and a lookup first tries the entry after the one found last: a list
// asks for its rows' texts in the order the table lists them, so most lookups
// neither hash the key nor jump through memory.
class StringTable {
public:
    // Throws std::runtime_error saying what is wrong with the text: "the file
    // is not valid JSON", "expected an object of entry keys and texts", or
    // "the entry \"<key>\" is not a string" (the first such key in byte order).
    static StringTable Parse(const std::string& json);

    // The entry's text, or null when the table has no such entry.
    const std::string* Find(std::string_view key) const;
    size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::string key;
        std::string text;
    };
    class Reader;

    // The entry's index, or -1; `hash` is the key's.
    int64_t Lookup(std::string_view key, size_t hash) const;
    // Adds an entry and returns its index; a key given again gets its entry's.
    size_t Insert(std::string key);
    // Puts the entry at `index` into a free slot.
    void Index(size_t index, size_t hash);

    std::vector<Entry> _entries;
    // Open addressing over _entries: index + 1 (0: free) in the low half of
    // a slot, the key's hash in the high half, so a probe rarely reads an
    // entry that is not the one looked for.
    std::vector<uint64_t> _slots;
    mutable size_t _next = 0;  // the entry after the last one found
};

}  // namespace Engine
