#pragma once

#include <algorithm>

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

    // A new size that keeps each edge's inset of the safe area (a notch
    // stays a notch when a window is resized); insets that no longer fit
    // leave an empty safe area.
    void Resize(int w, int h) {
        float left = safeArea.x, bottom = safeArea.y;
        float right = width - safeArea.XMax(), top = height - safeArea.YMax();
        width = w;
        height = h;
        float safeWidth = std::max(0.0f, w - left - right), safeHeight = std::max(0.0f, h - bottom - top);
        float x = std::min(left, static_cast<float>(w)), y = std::min(bottom, static_cast<float>(h));
        safeArea = {x, y, safeWidth, safeHeight};
    }
};

}  // namespace Engine
