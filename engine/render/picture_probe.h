#pragma once

#include <optional>
#include <string>

namespace Engine {

// The pixel size of a picture file that the renderer can show, found by
// decoding it whole (so a file whose header is fine but whose data is not is
// refused); nothing when it cannot be decoded. Main thread.
struct ProbedPicture {
    int width = 0;
    int height = 0;
};
std::optional<ProbedPicture> ProbePicture(const std::string& path);

}  // namespace Engine
