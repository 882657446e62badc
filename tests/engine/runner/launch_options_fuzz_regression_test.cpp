// Inputs the command-line fuzz target found, kept as cases.

#include <gtest/gtest.h>

#include "tests/engine/runner/runner_command_line.h"

namespace {

// A safe area was checked as doubles and kept as floats: a tiny width passed
// the "positive" check and became 0, a huge one became infinite.
TEST(LaunchOptionsFuzzRegressionTest, SafeAreaIsCheckedAsTheFloatsItIsKeptAs) {
    for (const char* area : {"0,0,1e-50,1", "0,0,1,1e-46", "1e39,0,1,1", "0,0,1e39,1", "-1e-50,0,1,1"}) {
        SCOPED_TRACE(area);
        auto result = RunnerTestSupport::ParseLaunch({"--size", "10x10", "--safe-area", area});
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find("--safe-area"), std::string::npos) << result.error;
    }
    auto small = RunnerTestSupport::ParseLaunch({"--safe-area", "0,0,1e-30,1"});
    ASSERT_TRUE(small.Ok()) << small.error;
    EXPECT_GT(small.options.safeArea->width, 0.0f);
}

}  // namespace
