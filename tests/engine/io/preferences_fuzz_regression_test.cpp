// Inputs the preferences fuzz target found, kept as cases.

#include <gtest/gtest.h>

#include "engine/io/log.h"
#include "engine/io/preferences.h"
#include "tests/support/temp_dir.h"

using namespace Engine;

// Numbers above the signed 64-bit range were read as wrapped negative values
// ("18446744073709551615" became -1) and kept silently.
TEST(PreferencesFuzzRegressionTest, UnsignedNumbersAboveIntRangeAreDroppedNotWrapped) {
    struct Case {
        const char* number;
        bool kept;
        int value;
    } cases[] = {
        {"18446744073709551615", false, 0},  // 2^64 - 1: was -1
        {"18446744071562067968", false, 0},  // 2^64 - 2^31: was INT_MIN
        {"9223372036854775808", false, 0},   // 2^63
        {"4294967295", false, 0},
        {"2147483648", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        TestSupport::TempDir dir;
        TestSupport::WriteFile(dir / "preferences.json", std::string("{\"VolumeValue\": ") + c.number + "}");
        LogCapture log;
        Preferences prefs(dir / "preferences.json");
        EXPECT_EQ(prefs.HasKey("VolumeValue"), c.kept);
        if (c.kept) { EXPECT_EQ(prefs.GetInt("VolumeValue", 7), c.value); }
        EXPECT_EQ(log.Count(LogLevel::Warning), c.kept ? 0 : 1);
    }
}
