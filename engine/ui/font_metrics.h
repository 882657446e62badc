#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The horizontal metrics of a TrueType font, read from its own tables, so
// that text can be laid out without a renderer. Sizes are in pixels per em,
// as the renderer opens the font; advances are rounded to whole pixels per
// glyph, as a hinted renderer does. Kerning is left out, which can only make
// a measured line a little wider than the drawn one.
// A font that cannot be read falls back to rough metrics (0.6 em a glyph).
class FontMetrics {
public:
    FontMetrics() = default;
    // Reads the font file; false (and the rough metrics) when it cannot be read.
    bool Load(const std::string& path);
    bool Loaded() const { return _unitsPerEm > 0; }

    float Advance(char32_t codePoint, int size) const;
    // Distance between the baselines of two lines.
    float LineSkip(int size) const;
    // Height of one line, from the highest ascender to the lowest descender.
    float LineHeight(int size) const;

private:
    int GlyphOf(char32_t codePoint) const;
    bool ReadCmap(const std::vector<uint8_t>& data, size_t offset);

    int _unitsPerEm = 0;
    int _ascender = 0, _descender = 0, _lineGap = 0;
    std::vector<uint16_t> _advances;  // by glyph
    std::unordered_map<char32_t, uint16_t> _glyphs;
};

}  // namespace Engine
