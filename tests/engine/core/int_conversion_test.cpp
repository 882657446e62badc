/*
 * Runs TruncateToInt and RoundToInt over one table to check that NaN gives 0 and that values too
 * large for an int stop at its nearest limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/math.h"

namespace {

TEST(IntConversion, FloatsOutsideIntsRangeAndNaNClampInsteadOfBeingUndefined) {
    constexpr int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        int truncated, rounded;
    };
    // Halves round away from zero, so -2.5 gives -3. 2147483647.9 would round to one past MAX and
    // is clamped.
    const Case cases[] = {
        {std::nan(""), 0, 0},  {inf, MAX, MAX},       {-inf, MIN, MIN},   {1e30, MAX, MAX},
        {-1e30, MIN, MIN},     {2147483647.9, MAX, MAX}, {2.5, 2, 3},     {-2.5, -2, -3},
        {2.49, 2, 2},          {-0.7, 0, -1},          {1080.0, 1080, 1080},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::TruncateToInt(c.value), c.truncated) << c.value;
        EXPECT_EQ(Engine::RoundToInt(c.value), c.rounded) << c.value;
    }
}

}  // namespace
