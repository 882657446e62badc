/*
 * Folds text one code point at a time, so that names and queries folded alike can be compared
 * directly.
 */
#include "catalogue/search_text.h"

#include <vector>

#include "engine/ui/text.h"

namespace {

char32_t FoldCodePoint(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + (U'a' - U'A');
    if (c >= U'\u0410' && c <= U'\u042F') c += U'\u0430' - U'\u0410';        // А..Я
    else if (c >= U'\u0400' && c <= U'\u040F') c += U'\u0450' - U'\u0400';   // Ѐ..Џ
    // Comes last so that Ё, just lowered from U+0401 to U+0451, also becomes е.
    return c == U'\u0451' ? U'\u0435' : c;                                   // ё -> е
}

}  // namespace

std::string SearchText::Fold(const std::string& text) {
    std::vector<char32_t> points = Engine::DecodeUtf8(text);
    for (char32_t& c : points) c = FoldCodePoint(c);
    return Engine::EncodeUtf8(points);
}
