#pragma once

#include <string>

namespace Assets::Scripts::AD::Applovin {

// A settings asset of a network this application does not use: stored and
// referenced from the general ad settings only; nothing reads its fields.
// assets/settings/applovin_parameters.json:
//   {"SdkKey": "...", "BannerAdUnitId": "...", "InterstitialAdUnitId": "...",
//    "RewardedAdUnitId": "...", "AppOpenAdUnitId": "..."}
class ApplovinParameters {
public:
    const std::string& SdkKey() const { return _sdkKey; }
    const std::string& BannerAdUnitId() const { return _bannerAdUnitId; }
    const std::string& InterstitialAdUnitId() const { return _interstitialAdUnitId; }
    const std::string& RewardedAdUnitId() const { return _rewardedAdUnitId; }
    const std::string& AppOpenAdUnitId() const { return _appOpenAdUnitId; }

    static ApplovinParameters Load(const std::string& path);
    static ApplovinParameters Parse(const std::string& text, const std::string& source);

private:
    std::string _sdkKey;
    std::string _bannerAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _rewardedAdUnitId;
    std::string _appOpenAdUnitId;
};

}  // namespace Assets::Scripts::AD::Applovin
