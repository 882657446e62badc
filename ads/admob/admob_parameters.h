#pragma once

#include <cstdint>
#include <string>

#include "ads/admob/admob_keys.h"

namespace Scripts::AD::Settings {

// The first network's settings asset (assets/settings/admob_parameters.json):
//   {"Keys": {"BannerAdId": "...", "InterstitialAdId": "...", "RewardedAdId": "...",
//             "NativeAdId": "...", "AppOpenAdId": "..."},
//    "NativePoolSize": 2, "NativeDisablerLayer": 256}
// NativeDisablerLayer is a layer mask (layer n is the bit 1 << n).
class AdmobParameters {
public:
    AdmobParameters() = default;
    AdmobParameters(Admob::AdmobKeys keys, int nativePoolSize, int32_t nativeDisablerLayer)
        : _keys(std::move(keys)), _nativePoolSize(nativePoolSize), _nativeDisablerLayer(nativeDisablerLayer) {}

    const Admob::AdmobKeys& Keys() const { return _keys; }
    int NativePoolSize() const { return _nativePoolSize; }
    int32_t NativeDisablerLayer() const { return _nativeDisablerLayer; }

    // Reads the asset. A missing file or one that is not a JSON object gives
    // one warning and the defaults (no ids); a key of the wrong type gives one
    // warning naming it and keeps that key's default.
    static AdmobParameters Load(const std::string& path);
    static AdmobParameters Parse(const std::string& text, const std::string& source);

private:
    Admob::AdmobKeys _keys;
    int _nativePoolSize = 2;
    int32_t _nativeDisablerLayer = 0;
};

}  // namespace Scripts::AD::Settings
