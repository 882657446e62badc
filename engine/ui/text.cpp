/*
 * Turns label text into valid UTF-8 and finds the size a label is drawn at. SetText repairs its
 * input by decoding and encoding it again, so the layout and the renderer read clean text.
 * FontSize and Overflows both draw on CurrentFit, which measures the text against the rect and
 * keeps the last result. The setters need not reset that result, because the inputs it was made
 * from are compared on each call.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_fonts.h"

namespace Engine {

Vector2 AnchorFraction(TextAnchor anchor) {
    // Relies on the enum's order, three columns by three rows from the top: MiddleRight is 5, so x
    // is 2 * 0.5 = 1 and y is 1 - 1 * 0.5 = 0.5.
    int index = static_cast<int>(anchor);
    float x = (index % 3) * 0.5f;
    float y = 1.0f - (index / 3) * 0.5f;
    return {x, y};
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        int length = 0;
        char32_t cp = 0;
        if (c < 0x80) { cp = c; length = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; length = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; length = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; length = 4; }
        // A stray continuation byte or a lead of 0xF8 and above leaves length at 0; a sequence cut
        // off by the end of the text fails the second test.
        bool valid = length > 0 && i + length <= n;
        for (int k = 1; valid && k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (valid) {
            // Indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes must
            // reach, so it is refused.
            static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (cp < minimum[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) valid = false;
        }
        if (valid) {
            out.push_back(cp);
            i += length;
        } else {
            // Only one byte is skipped, so a good character after a broken lead survives: E2 41
            // gives U+FFFD and then "A".
            out.push_back(0xFFFD);
            i += 1;
        }
    }
    return out;
}

std::string EncodeUtf8(const std::vector<char32_t>& codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

void PopLastCodePoint(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    int continuation = 0;
    // Steps back over continuation bytes to the lead byte, at most three, as a code point has up
    // to four bytes. For E2 82 AC it stops at E2 and all three go.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && continuation < 3) {
        --i;
        ++continuation;
    }
    text.erase(i);
}

void Text::SetText(const std::string& text) {
    // Plain ASCII is already valid, so it skips the round trip through code points.
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    _text = ascii ? text : EncodeUtf8(DecodeUtf8(text));
}

int Text::FontSize() const { return _minFontSize > 0 ? CurrentFit().size : _fontSize; }

bool Text::Overflows() const { return CurrentFit().overflows; }

// Laid out again only when the text, its sizes, weight, wrap or box change.
const Text::Fit& Text::CurrentFit() const {
    // A size of 0 marks a fit not yet made, since a computed one is at least 1. The returned
    // reference is to the shared cache, which the next changed input overwrites.
    Vector2 box = Rect().GetRect().Size();
    if (_fit.size > 0 && _fit.text == _text && _fit.preferred == _fontSize && _fit.minimum == _minFontSize &&
        _fit.bold == _bold && _fit.wrap == _wrap && _fit.box == box)
        return _fit;
    const FontMetrics& metrics = GetWorld().System<UiFonts>().Metrics(_bold);
    // A width of 0 means no wrapping to the layout, so a wrapping label in an empty box uses at
    // least 1.
    const float wrapWidth = _wrap ? std::max(1.0f, std::round(box.x)) : 0;
    int size = _fontSize;
    bool fits = TextLayout::Of(_text, metrics, size, wrapWidth).FitsIn(box);
    // A minimum above the font size is capped to it, so best fit never enlarges. From 40 down to
    // 35 the sizes tried are 40, 38, 36 and 35.
    for (int smallest = std::min(_minFontSize, _fontSize); !fits && _minFontSize > 0 && size > smallest;) {
        // Two sizes a step keeps the search short; the last step lands on the minimum.
        size = std::max(smallest, size - 2);
        fits = TextLayout::Of(_text, metrics, size, wrapWidth).FitsIn(box);
    }
    // The values must follow the field order of Fit.
    _fit = {_text, _fontSize, _minFontSize, _bold, _wrap, box, size, !fits};
    return _fit;
}

}  // namespace Engine
