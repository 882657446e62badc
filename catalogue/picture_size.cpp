/*
 * Reads only the fixed-size start of a PNG, so the cost does not grow with the picture; a failed
 * check ends in an empty result.
 */
#include "catalogue/picture_size.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace {
// Signature, then the IHDR chunk: length, type, width, height (big endian).
constexpr std::array<unsigned char, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// 8 signature bytes, then 4 each for length, type, width and height: 8 + 4 * 4 = 24.
constexpr size_t HEADER_BYTES = 24;

uint32_t ReadBigEndian(const unsigned char* p) {
    // Widening before the shift keeps the top byte out of int's sign bit; bytes 00 00 02 80 (hex)
    // give 2 * 256 + 128 = 640.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

std::optional<PictureSize> ReadPictureSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    unsigned char header[HEADER_BYTES];
    if (!file.read(reinterpret_cast<char*>(header), HEADER_BYTES)) return std::nullopt;
    if (std::memcmp(header, PNG_SIGNATURE.data(), PNG_SIGNATURE.size()) != 0) return std::nullopt;
    if (std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t width = ReadBigEndian(header + 16);
    uint32_t height = ReadBigEndian(header + 20);
    // PNG limits each side to 2^31 - 1; zero is not a picture.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}
