#pragma once

#include <string>

// Search keys for the add-on list: names and queries are compared after
// folding, so that the search ignores letter case in Latin and Cyrillic
// script and treats ё as е.
class SearchText {
public:
    SearchText() = delete;

    // The folded form of UTF-8 text (invalid bytes are repaired first).
    static std::string Fold(const std::string& text);
    // Whether the folded `name` holds the folded `query`; an empty query
    // matches every name.
    static bool Matches(const std::string& foldedName, const std::string& foldedQuery) {
        return foldedName.find(foldedQuery) != std::string::npos;
    }
};
