/*
 * Checks how the advertisement settings are read from JSON text, from a file and from the assets
 * folder. The common rule is that bad input never stops the start-up: what cannot be read keeps
 * its default and leaves a warning in the log, which the tests capture to count the entries.
 */
#include <gtest/gtest.h>

#include "ads/general_ad_settings.h"
#include "engine/io/log.h"
#include "tests/support/temp_dir.h"

using Scripts::AD::Settings::GeneralAdSettings;

TEST(GeneralAdSettingsTest, DefaultsAreNoTestAdsAFiveSecondCoolDownAndNoReferences) {
    GeneralAdSettings settings;
    EXPECT_FALSE(settings.IsTestAds());
    EXPECT_FLOAT_EQ(settings.AdCoolDown(), 5.0f);
    EXPECT_TRUE(settings.AdmobSettings().empty());
    EXPECT_TRUE(settings.QuarloAdsSettings().empty());
    EXPECT_TRUE(settings.ApplovinSettings().empty());
}

TEST(GeneralAdSettingsTest, ReadsEveryKeyOfTheAsset) {
    Engine::LogCapture log;
    auto settings = GeneralAdSettings::Parse(
        R"({"IsTestAds": true, "AdCoolDown": 2.75, "ApplovinSettings": "settings/a.json",
            "AdmobSettings": "settings/b.json", "QuarloAdsSettings": "settings/c.json"})",
        "test");
    EXPECT_TRUE(settings.IsTestAds());
    EXPECT_FLOAT_EQ(settings.AdCoolDown(), 2.75f);
    EXPECT_EQ(settings.ApplovinSettings(), "settings/a.json");
    EXPECT_EQ(settings.AdmobSettings(), "settings/b.json");
    EXPECT_EQ(settings.QuarloAdsSettings(), "settings/c.json");
    // A complete and valid asset must log nothing at all.
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(GeneralAdSettingsTest, MissingOrMalformedFilesGiveOneWarningAndTheDefaults) {
    TestSupport::TempDir dir;
    // The first file is cut off and does not parse; the second is valid JSON but not an object, so
    // it has no keys to read.
    TestSupport::WriteFile(dir / "broken.json", "{\"AdCoolDown\": 3,");
    TestSupport::WriteFile(dir / "array.json", "[1, 2]");
    for (std::string name : {"missing.json", "broken.json", "array.json"}) {
        SCOPED_TRACE(name);
        // Created inside the loop, so each file is held to exactly one warning of its own.
        Engine::LogCapture log;
        auto settings = GeneralAdSettings::Load(dir / name);
        EXPECT_FLOAT_EQ(settings.AdCoolDown(), 5.0f);
        EXPECT_FALSE(settings.IsTestAds());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, Engine::LogLevel::Warning);
        EXPECT_NE(log.Entries()[0].message.find(dir / name), std::string::npos);
    }
}

TEST(GeneralAdSettingsTest, AWrongKeyKeepsItsDefaultWithAWarningNamingItAndANegativeCoolDownIsZero) {
    Engine::LogCapture log;
    // The valid 9 stands between two keys of the wrong type and differs from the default 5, which
    // proves that one bad key does not discard the others.
    auto settings = GeneralAdSettings::Parse(R"({"IsTestAds": "yes", "AdCoolDown": 9, "AdmobSettings": 4})", "test");
    EXPECT_FALSE(settings.IsTestAds());
    EXPECT_FLOAT_EQ(settings.AdCoolDown(), 9.0f);
    EXPECT_TRUE(settings.AdmobSettings().empty());
    EXPECT_EQ(log.Count("\"IsTestAds\""), 1);
    EXPECT_EQ(log.Count("\"AdmobSettings\""), 1);
    EXPECT_EQ(log.Entries().size(), 2u);

    // Clamped to 0, so a negative value means no cool-down and does not fall back to the default
    // 5.
    EXPECT_FLOAT_EQ(GeneralAdSettings::Parse(R"({"AdCoolDown": -2})", "test").AdCoolDown(), 0.0f);
}

TEST(GeneralAdSettingsTest, TheShippedAssetReadsCleanlyWithTheFiveSecondCoolDown) {
    Engine::LogCapture log;
    // Reads the real asset in the source tree, so editing that file can make this test fail.
    auto settings = GeneralAdSettings::LoadFromAssets(std::string(ADDON_SOURCE_DIR) + "/assets");
    EXPECT_FLOAT_EQ(settings.AdCoolDown(), 5.0f);
    EXPECT_FALSE(settings.AdmobSettings().empty());
    EXPECT_FALSE(settings.QuarloAdsSettings().empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}
