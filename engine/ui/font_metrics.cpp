/*
 * Reads a TrueType font's tables and scales its units to pixels. Load finds the tables, takes the
 * line metrics and advances, and lets ReadCmap map code points to glyphs. The units per em double
 * as the loaded flag: they are cleared first and set last, so a load that fails midway leaves the
 * rough metrics in use, whatever the other members hold by then.
 */
#include "engine/ui/font_metrics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

constexpr float ROUGH_ADVANCE = 0.6f;
constexpr float ROUGH_LINE_SKIP = 1.17f;

// Big-endian reads with a bounds check. A read past the end gives 0 and clears `ok` for good, so
// callers can do several reads and test once.
struct Reader {
    const std::vector<uint8_t>& data;
    bool ok = true;
    uint32_t U16(size_t at) {
        if (at + 2 > data.size()) return ok = false, 0;
        return (uint32_t{data[at]} << 8) | data[at + 1];
    }
    // The cast restores the sign: 0xFF38 becomes -200.
    int32_t S16(size_t at) { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) { return (U16(at) << 16) | U16(at + 2); }
};

// FreeType's rounding of 26.6 values up to whole pixels.
float CeilPixels(int units, int size, int unitsPerEm) {
    // The small subtraction keeps float error from adding a pixel: 20.0005 gives 20, while 20.3
    // still gives 21.
    return std::ceil(static_cast<float>(units) * size / unitsPerEm - 0.001f);
}

}  // namespace

bool FontMetrics::Load(const std::string& path) {
    _unitsPerEm = 0;  // the rough metrics until the whole font has been read
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r{data};
    std::unordered_map<std::string, size_t> tables;
    uint32_t count = r.U16(4);
    for (uint32_t i = 0; i < count && r.ok; ++i) {
        // The table directory starts at byte 12 with 16 bytes a record: the tag first, the table's
        // offset at byte 8.
        size_t record = 12 + 16 * i;
        if (record + 16 > data.size()) return false;
        tables[std::string(reinterpret_cast<const char*>(&data[record]), 4)] = r.U32(record + 8);
    }
    for (const char* tag : {"head", "hhea", "hmtx", "cmap"})
        if (!tables.count(tag)) return false;
    int unitsPerEm = static_cast<int>(r.U16(tables["head"] + 18));
    size_t hhea = tables["hhea"];
    _ascender = r.S16(hhea + 4);
    _descender = r.S16(hhea + 6);
    _lineGap = r.S16(hhea + 8);
    uint32_t metrics = r.U16(hhea + 34);
    _advances.clear();
    // Each entry is 4 bytes, the advance and then a side bearing, which is skipped.
    for (uint32_t g = 0; g < metrics && r.ok; ++g) _advances.push_back(static_cast<uint16_t>(r.U16(tables["hmtx"] + 4 * g)));
    if (!r.ok || unitsPerEm <= 0 || _advances.empty() || !ReadCmap(data, tables["cmap"])) return false;
    _unitsPerEm = unitsPerEm;
    return true;
}

bool FontMetrics::ReadCmap(const std::vector<uint8_t>& data, size_t cmap) {
    Reader r{data};
    _glyphs.clear();
    uint32_t count = r.U16(cmap + 2);
    size_t best = 0;
    uint32_t bestFormat = 0;
    for (uint32_t i = 0; i < count && r.ok; ++i) {
        size_t record = cmap + 4 + 8 * i;
        uint32_t platform = r.U16(record), encoding = r.U16(record + 2);
        size_t table = cmap + r.U32(record + 4);
        uint32_t format = r.U16(table);
        bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        // Format 12 wins wherever it stands in the list, since format 4 can't reach beyond 0xFFFF.
        if (unicode && (format == 12 || (format == 4 && bestFormat != 12))) {
            best = table;
            bestFormat = format;
        }
    }
    if (bestFormat == 4) {
        // The font stores twice the segment count. The extra 2 in `starts` skips the padding after
        // the end codes.
        uint32_t segments = r.U16(best + 6) / 2;
        size_t ends = best + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
               offsets = deltas + 2 * segments;
        for (uint32_t s = 0; s < segments && r.ok; ++s) {
            uint32_t end = r.U16(ends + 2 * s), start = r.U16(starts + 2 * s);
            uint32_t delta = r.U16(deltas + 2 * s), rangeOffset = r.U16(offsets + 2 * s);
            for (uint32_t c = start; c <= end && c != 0xFFFF && r.ok; ++c) {
                uint32_t glyph;
                if (rangeOffset == 0) {
                    // The delta wraps at 16 bits: 0x41 + 0xFFE3 = 0x10024, which gives glyph 0x24.
                    glyph = (c + delta) & 0xFFFF;
                } else {
                    // The range offset counts bytes from its own place in the table, hence that
                    // address as the base. Glyph 0 means missing and must not be shifted by the
                    // delta.
                    glyph = r.U16(offsets + 2 * s + rangeOffset + 2 * (c - start));
                    if (glyph) glyph = (glyph + delta) & 0xFFFF;
                }
                if (glyph) _glyphs[c] = static_cast<uint16_t>(glyph);
            }
        }
    } else if (bestFormat == 12) {
        uint32_t groups = r.U32(best + 12);
        for (uint32_t i = 0; i < groups && r.ok; ++i) {
            size_t group = best + 16 + 12 * i;
            uint32_t start = r.U32(group), end = r.U32(group + 4), glyph = r.U32(group + 8);
            // The cap of 0x10000 code points a group keeps a corrupt `end` from running the loop
            // through the whole 32-bit range.
            for (uint32_t c = start; c <= end && c - start < 0x10000; ++c) _glyphs[c] = static_cast<uint16_t>(glyph + (c - start));
        }
    }
    return r.ok && !_glyphs.empty();
}

int FontMetrics::GlyphOf(char32_t codePoint) const {
    auto it = _glyphs.find(codePoint);
    // Glyph 0 is the font's missing-glyph shape, so unknown characters are measured with its
    // advance.
    return it == _glyphs.end() ? 0 : it->second;
}

float FontMetrics::Advance(char32_t codePoint, int size) const {
    if (!Loaded()) return std::round(ROUGH_ADVANCE * size);
    size_t glyph = static_cast<size_t>(GlyphOf(codePoint));
    // Glyphs past the table's end share its last advance.
    uint16_t units = _advances[std::min(glyph, _advances.size() - 1)];
    // For example, 1139 units of 2048 at size 16 make 8.9, so 9 pixels.
    return std::round(static_cast<float>(units) * size / _unitsPerEm);
}

float FontMetrics::LineSkip(int size) const {
    if (!Loaded()) return std::ceil(ROUGH_LINE_SKIP * size);
    // The descender is normally negative, so subtracting it adds its depth: 1900 + 500 units of
    // 2048 at size 16 make 18.75, so 19.
    return CeilPixels(_ascender - _descender + _lineGap, size, _unitsPerEm);
}

float FontMetrics::LineHeight(int size) const {
    if (!Loaded()) return std::ceil(ROUGH_LINE_SKIP * size);
    return CeilPixels(_ascender - _descender, size, _unitsPerEm);
}

}  // namespace Engine
