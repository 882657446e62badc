#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace Engine {

// Where content sits in its rect.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// Fractions (0 left/bottom, 0.5 centre, 1 right/top) of an anchor.
Vector2 AnchorFraction(TextAnchor anchor);

// UTF-8 helpers: decoding replaces malformed bytes with U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::vector<char32_t>& codePoints);
// Removes the last code point (not the last byte).
void PopLastCodePoint(std::string& text);

// A text label. Text is UTF-8 (Cyrillic and any other script); invalid
// sequences are repaired on SetText so the renderer always gets valid UTF-8.
// With best fit on, the label is drawn at the largest size from its font size
// down to its minimum size at which the text fits its rect with no word
// broken, as long texts shrink on a small screen; at the minimum it may still
// overflow.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(const std::string& text);
    // The size the label is drawn at: the font size, or with best fit the
    // size that fits the rect as it is now.
    int FontSize() const;
    void SetFontSize(int size) { _fontSize = size > 0 ? size : 1; }
    // Best fit down to `minSize` (0 turns it off).
    void SetBestFit(int minSize) { _minFontSize = minSize > 0 ? minSize : 0; }
    int MinFontSize() const { return _minFontSize; }
    // Whether the text as laid out at FontSize() runs outside its rect (a
    // word wider than the rect counts: it would be broken).
    bool Overflows() const;
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    // Wrap at the rect's width (otherwise lines overflow).
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }

    std::string TypeName() const override { return "Text"; }

private:
    struct Fit {
        std::string text;
        int preferred = 0, minimum = 0;
        bool bold = false, wrap = false;
        Vector2 box;
        int size = 0;
        bool overflows = false;
    };
    const Fit& CurrentFit() const;

    std::string _text;
    int _fontSize = 40;
    int _minFontSize = 0;
    mutable Fit _fit;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _bold = false;
};

}  // namespace Engine
