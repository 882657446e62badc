// Inputs the ad sandbox fuzz target found, kept as cases.

#include <gtest/gtest.h>

#include "engine/io/log.h"
#include "platform/ads_sandbox_config.h"

namespace {

using Engine::LogLevel;
using Platform::AdsSandboxConfig;

// Integers above the signed 64-bit range were read wrapped: an error code of
// 18446744073709551615 became -1, with no warning.
TEST(AdsSandboxConfigFuzzRegressionTest, UnsignedNumbersOutOfIntRangeKeepTheDefaultWithAWarning) {
    struct Case {
        const char* number;
        bool understood;
        int value;
    } cases[] = {
        {"18446744073709551615", false, 0},
        {"18446744071562067968", false, 0},  // wrapped, this was INT_MIN
        {"9223372036854775808", false, 0},
        {"2147483648", false, 0},
        {"2147483647", true, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string text = std::string(R"({"admob": {"app_open": {"error_code": )") + c.number +
                                 R"(, "fail_first": )" + c.number + "}}}";
        Engine::LogCapture log;
        auto config = AdsSandboxConfig::Parse(text, "sandbox.json");
        EXPECT_EQ(config.admob.appOpen.errorCode, c.value);
        EXPECT_EQ(config.admob.appOpen.failFirst, c.value);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.understood ? 0 : 2);
        EXPECT_EQ(log.Count("\"admob.app_open.error_code\" is not understood"), c.understood ? 0 : 1);
        EXPECT_EQ(log.Count("\"admob.app_open.fail_first\" is not understood"), c.understood ? 0 : 1);
    }
}

}  // namespace
