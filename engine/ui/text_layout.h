#pragma once

#include <string>

#include "engine/core/math.h"

namespace Engine {

class FontMetrics;

// How a label's text lies in its box: lines broken at line breaks and, when
// wrapping, greedily between words at the box's width, as the renderer
// breaks them.
struct TextLayout {
    Vector2 size;             // of the laid-out block, pixels at the font size
    int lines = 0;
    float widestWord = 0;     // a word wider than the box would be broken

    static TextLayout Of(const std::string& text, const FontMetrics& metrics, int fontSize, float wrapWidth);
    // Whether the block lies inside a box of this size with no word broken.
    bool FitsIn(Vector2 box) const;
};

}  // namespace Engine
