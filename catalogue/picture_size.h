#pragma once

#include <optional>
#include <string>

// Pixel size of a picture file, read from its header without decoding it.
struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of a PNG file, or nothing when the file cannot be read or is not
// a PNG with a valid header.
std::optional<PictureSize> ReadPictureSize(const std::string& path);
