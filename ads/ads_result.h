#pragma once

#include <cstdint>
#include <functional>

namespace Scripts::AD {

// The outcome of one full-screen advertisement request. Every request
// delivers exactly one of these.
enum class AdsResult : int32_t {
    Watched = 0,     // ran to its end (closed, reward earned, show completed)
    NotWatched = 1,  // a rewarded advertisement not watched to its end
    NotReady = 2,    // nothing was shown: refused, or nothing loaded
    Error = 3,       // a loaded advertisement failed to display
};

// A callback that receives the result; an empty one means "no callback".
using AdsCallback = std::function<void(AdsResult)>;

const char* AdsResultName(AdsResult result);

}  // namespace Scripts::AD
