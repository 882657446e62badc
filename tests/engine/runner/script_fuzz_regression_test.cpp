// Inputs the script fuzz target found, kept as cases.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/runner/script.h"

namespace {

using Engine::ParseScript;
using Kind = Engine::ScriptCommand::Kind;

// A line of only a form feed or vertical tab passed the blank-line test but
// split into no words, and the verb was read past the end of an empty list.
TEST(ScriptFuzzRegressionTest, LinesOfOtherWhiteSpaceAreBlank) {
    for (std::string script : {std::string("\f\nframes 2\n"), std::string("\v\nframes 2\n"),
                               std::string(" \f \v\r\nframes 2\n"),
                               // The input as found.
                               std::string("tap 2e30 !e3\n\n\n\n\n\n\n\n\n\n\f\nwait 1typexis Vertical 3.4e38\n")}) {
        SCOPED_TRACE(script);
        auto result = ParseScript(script);
        if (script.rfind("tap", 0) == 0) {
            ASSERT_FALSE(result.Ok());
            EXPECT_EQ(result.error.rfind("line 12: ", 0), 0u) << result.error;  // the bad wait, past the blank line
            continue;
        }
        ASSERT_TRUE(result.Ok()) << result.error;
        ASSERT_EQ(result.commands.size(), 1u);
        EXPECT_EQ(result.commands[0].kind, Kind::Frames);
        EXPECT_EQ(result.commands[0].count, 2);
    }
}

// Numbers that are finite as doubles but not as floats became infinite points
// and axis values.
TEST(ScriptFuzzRegressionTest, NumbersBeyondTheFloatRangeAreRefused) {
    for (const char* line : {"press 1e39 0", "press 0 -1e39", "drag 0 0 1e39 0 1", "axis Horizontal 1e39"}) {
        SCOPED_TRACE(line);
        auto result = ParseScript(line);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.error.rfind("line 1: ", 0), 0u) << result.error;
    }
    // A tap whose "point" does not fit is a tap on an object of that name, like any other non-point.
    auto tap = ParseScript("tap 1e39 1");
    ASSERT_TRUE(tap.Ok()) << tap.error;
    EXPECT_EQ(tap.commands[0].kind, Kind::TapName);
    EXPECT_EQ(tap.commands[0].name, "1e39 1");
    // The largest floats still read.
    auto edge = ParseScript("press 3.4e38 -3.4e38\naxis Vertical 3.4e38");
    ASSERT_TRUE(edge.Ok()) << edge.error;
    EXPECT_TRUE(std::isfinite(edge.commands[0].x1) && std::isfinite(edge.commands[0].y1));
    EXPECT_FLOAT_EQ(edge.commands[1].value, 3.4e38f);
}

}  // namespace
