#pragma once

#include <string>

namespace Scripts::AD::Settings {

// The advertising settings asset (assets/settings/general_ad_settings.json).
// The three network settings are references to their own assets, paths
// relative to the assets folder, which the network start-ups read; an empty
// reference means none was set.
//
// File format (every key optional):
//   {"IsTestAds": false, "AdCoolDown": 5,
//    "ApplovinSettings": "settings/applovin_parameters.json",
//    "AdmobSettings": "settings/admob_parameters.json",
//    "QuarloAdsSettings": "settings/quarlo_ads_parameters.json"}
class GeneralAdSettings {
public:
    static constexpr const char* ASSET_PATH = "settings/general_ad_settings.json";
    static constexpr float DEFAULT_AD_COOL_DOWN = 5.0f;

    // The defaults: no test ads, a 5 second cool-down, no references.
    GeneralAdSettings() = default;

    bool IsTestAds() const { return _isTestAds; }
    // Seconds after a watched full-screen advertisement; never below 0.
    float AdCoolDown() const { return _adCoolDown; }
    const std::string& ApplovinSettings() const { return _applovinSettings; }
    const std::string& AdmobSettings() const { return _admobSettings; }
    const std::string& QuarloAdsSettings() const { return _quarloAdsSettings; }

    // Reads the asset. A missing or unreadable file, or one that is not a
    // JSON object, gives one warning and all defaults; a key of the wrong
    // type gives one warning naming it and only that key keeps its default.
    static GeneralAdSettings Load(const std::string& path);
    // Reads ASSET_PATH under the assets folder.
    static GeneralAdSettings LoadFromAssets(const std::string& assetsPath);
    // Parses the text of the asset; `source` names it in warnings.
    static GeneralAdSettings Parse(const std::string& text, const std::string& source);

    // Builders for code and tests that make the asset by hand.
    GeneralAdSettings& SetIsTestAds(bool value);
    GeneralAdSettings& SetAdCoolDown(float seconds);
    GeneralAdSettings& SetAdmobSettings(std::string reference);
    GeneralAdSettings& SetQuarloAdsSettings(std::string reference);
    GeneralAdSettings& SetApplovinSettings(std::string reference);

private:
    bool _isTestAds = false;
    float _adCoolDown = DEFAULT_AD_COOL_DOWN;
    std::string _applovinSettings;
    std::string _admobSettings;
    std::string _quarloAdsSettings;
};

}  // namespace Scripts::AD::Settings
