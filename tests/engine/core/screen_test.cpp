/*
 * Gives a 1080x2400 screen a safe area, resizes it and checks that the distance from each edge
 * stays the same in pixels.
 */
#include "engine/core/screen.h"

#include <gtest/gtest.h>

namespace {

using Engine::Rect;
using Engine::Screen;

TEST(ScreenTest, ResizingKeepsEachEdgesSafeAreaInset) {
    struct Case {
        const char* name;
        Rect safeArea;  // on 1080x2400
        int width, height;
        // Third row: the far insets are 1080-10-1040 = 30 and 2400-30-2300 = 70, so 1200x2500
        // leaves 1160 by 2400. In the last row 150-100-100 is negative, and the height stops at 0.
        Rect resized;
    } cases[] = {
        {"whole screen", {0, 0, 1080, 2400}, 540, 1200, {0, 0, 540, 1200}},
        {"a notch at the top", {0, 0, 1080, 2320}, 900, 2000, {0, 0, 900, 1920}},
        {"insets on every edge", {10, 30, 1040, 2300}, 1200, 2500, {10, 30, 1160, 2400}},
        {"insets larger than the new size", {0, 100, 1080, 2200}, 500, 150, {0, 100, 500, 0}},
    };
    for (const Case& c : cases) {
        Screen screen;
        screen.SetSize(1080, 2400);
        screen.safeArea = c.safeArea;
        screen.Resize(c.width, c.height);
        EXPECT_EQ(screen.width, c.width) << c.name;
        EXPECT_EQ(screen.height, c.height) << c.name;
        EXPECT_EQ(screen.safeArea, c.resized) << c.name;
    }
}

}  // namespace
