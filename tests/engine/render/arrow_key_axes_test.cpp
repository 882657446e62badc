#include "engine/render/arrow_key_axes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ArrowKeyAxes;
using Engine::Input;
using Engine::KeyCode;

TEST(ArrowKeyAxesTest, HeldArrowsSetTheAxes) {
    struct Step {
        KeyCode key;
        bool down;
        float horizontal, vertical;
    };
    // Opposite keys cancel; lifting one brings back the other.
    const std::vector<Step> steps = {
        {KeyCode::Right, true, 1, 0},  {KeyCode::Left, true, 0, 0},   {KeyCode::Right, false, -1, 0},
        {KeyCode::Up, true, -1, 1},    {KeyCode::Down, true, -1, 0},  {KeyCode::Up, false, -1, -1},
        {KeyCode::Left, false, 0, -1}, {KeyCode::Down, false, 0, 0},
    };
    Input input;
    ArrowKeyAxes axes;
    for (const Step& s : steps) {
        EXPECT_TRUE(axes.OnKey(s.key, s.down, input));
        EXPECT_EQ(input.GetAxis("Horizontal"), s.horizontal);
        EXPECT_EQ(input.GetAxis("Vertical"), s.vertical);
    }
}

TEST(ArrowKeyAxesTest, OtherKeysLeaveAxesSetElsewhere) {
    Input input;
    input.SetAxis("Horizontal", 0.5f);
    input.SetAxis("Vertical", -0.25f);
    ArrowKeyAxes axes;
    EXPECT_FALSE(axes.OnKey(KeyCode::Q, true, input));
    EXPECT_FALSE(axes.OnKey(KeyCode::Escape, true, input));
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
    // An up key touches its own axis only.
    axes.OnKey(KeyCode::Up, true, input);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(input.GetAxis("Vertical"), 1);
}

}  // namespace
