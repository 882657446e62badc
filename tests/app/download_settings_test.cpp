/*
 * Checks how download settings are read from the shipped assets and from JSON text given directly.
 * A log capture is set up before each load or parse, so the test sees both the resulting values
 * and the number of warnings raised on the way.
 */
#include <gtest/gtest.h>

#include "app/download_settings.h"
#include "engine/io/log.h"

using App::DownloadSettings;
using Engine::LogCapture;
using Engine::LogLevel;

TEST(DownloadSettingsTest, TheShippedAssetReadsTheLocalPackage) {
    LogCapture log;
    DownloadSettings settings = DownloadSettings::LoadFromAssets(std::string(ADDON_SOURCE_DIR) + "/assets");
    EXPECT_EQ(settings.packageUrl, "");
    EXPECT_EQ(settings.catalogueUrl, "");
    EXPECT_EQ(settings.web.connectTimeoutSeconds, 10);
    EXPECT_EQ(settings.web.lowSpeedTimeoutSeconds, 20);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(DownloadSettingsTest, EachBadValueWarnsAndKeepsItsDefault) {
    struct Case {
        const char* text;
        std::string packageUrl;
        long connect, lowSpeed;
        int warnings;
        std::string catalogueUrl = "";
    };
    // A bad value costs one warning and leaves the other fields alone. In the third row the path,
    // the 0 and the 2.5 are each refused, giving three warnings and the defaults 10 and 20. "[1,
    // 2]" is valid JSON but not an object, so it warns once as a whole.
    const Case cases[] = {
        {R"({"PackageUrl": "https://cdn.example.org/p/", "ConnectTimeoutSeconds": 3, "LowSpeedTimeoutSeconds": 4})",
         "https://cdn.example.org/p/", 3, 4, 0},
        {R"({"LowSpeedTimeoutSeconds": 1})", "", 10, 1, 0},
        {R"({"PackageUrl": "/srv/package", "ConnectTimeoutSeconds": 0, "LowSpeedTimeoutSeconds": 2.5})", "", 10, 20, 3},
        {R"({"PackageUrl": "http://h/p?x", "ConnectTimeoutSeconds": "5", "LowSpeedTimeoutSeconds": 3601})", "", 10, 20, 3},
        {"[1, 2]", "", 10, 20, 1},
        {R"({"CatalogueUrl": "https://cdn.example.org/c/"})", "", 10, 20, 0, "https://cdn.example.org/c/"},
        {R"({"CatalogueUrl": "catalogue/"})", "", 10, 20, 1},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so warnings from earlier rows do not add to the count.
        LogCapture log;
        DownloadSettings settings = DownloadSettings::Parse(c.text, "test");
        EXPECT_EQ(settings.packageUrl, c.packageUrl) << c.text;
        EXPECT_EQ(settings.catalogueUrl, c.catalogueUrl) << c.text;
        EXPECT_EQ(settings.web.connectTimeoutSeconds, c.connect) << c.text;
        EXPECT_EQ(settings.web.lowSpeedTimeoutSeconds, c.lowSpeed) << c.text;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.text;
    }
}
