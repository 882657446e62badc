#pragma once

#include "engine/core/math.h"

namespace Engine {

// The screen in pixels. The safe area has its origin at the bottom-left
// corner, like pointer positions.
struct Screen {
    int width = 1080;
    int height = 2400;
    Rect safeArea{0, 0, 1080, 2400};

    void SetSize(int w, int h, bool resetSafeArea = true) {
        width = w;
        height = h;
        if (resetSafeArea) safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace Engine
