/*
 * Measures text without drawing it, in one pass over its code points. Letters add up to a word,
 * and a space, line break or the end of the text places that word on the current line or a new
 * one. The resulting block size and widest word are what FitsIn compares with a box.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <vector>

#include "engine/ui/font_metrics.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

// Half a pixel of slack for the rounding of positions.
constexpr float TOLERANCE = 0.5f;

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r'; }

}  // namespace

TextLayout TextLayout::Of(const std::string& text, const FontMetrics& metrics, int fontSize, float wrapWidth) {
    TextLayout layout;
    // Empty text has no lines and no size, whereas a lone line break counts as two lines.
    if (text.empty()) return layout;
    const std::vector<char32_t> codePoints = DecodeUtf8(text);
    const float space = metrics.Advance(U' ', fontSize);
    float line = 0;       // width of the current line, trailing spaces left out
    float pending = 0;    // spaces waiting between the line and the next word
    float word = 0;
    bool lineHasWord = false;
    auto endWord = [&] {
        if (word <= 0) return;
        layout.widestWord = std::max(layout.widestWord, word);
        // The first word of a line stays there however wide it is. With a wrap width of 100, a
        // line of 60 and a space of 10, a word of 35 makes 105 and moves down, dropping the space;
        // one of 30 stays.
        if (lineHasWord && wrapWidth > 0 && line + pending + word > wrapWidth + TOLERANCE) {
            layout.size.x = std::max(layout.size.x, line);
            ++layout.lines;
            line = word;
        } else {
            line += pending + word;
        }
        lineHasWord = true;
        pending = 0;
        word = 0;
    };
    // Spaces still pending here are dropped, so trailing ones add no width.
    auto endLine = [&] {
        endWord();
        layout.size.x = std::max(layout.size.x, line);
        ++layout.lines;
        line = pending = 0;
        lineHasWord = false;
    };
    for (char32_t c : codePoints) {
        if (c == U'\n') {
            endLine();
        } else if (IsSpace(c)) {
            endWord();
            pending += space;
        } else {
            word += metrics.Advance(c, fontSize);
        }
    }
    // The last line has no line break to close it.
    endLine();
    // Three lines with a skip of 20 and a height of 24 make 2 * 20 + 24 = 64.
    layout.size.y = (layout.lines - 1) * metrics.LineSkip(fontSize) + metrics.LineHeight(fontSize);
    return layout;
}

bool TextLayout::FitsIn(Vector2 box) const {
    return size.x <= box.x + TOLERANCE && size.y <= box.y + TOLERANCE && widestWord <= box.x + TOLERANCE;
}

}  // namespace Engine
