#pragma once

#include <string>

namespace Scripts::AD::Admob {

// The first network's ad unit ids, one per format. An empty id switches its
// format off: that adapter never requests anything.
class AdmobKeys {
public:
    std::string BannerAdId;
    std::string InterstitialAdId;
    std::string RewardedAdId;
    std::string NativeAdId;
    std::string AppOpenAdId;

    // The network's published test ad units.
    static const AdmobKeys& TestKeys();

    bool operator==(const AdmobKeys&) const = default;
};

}  // namespace Scripts::AD::Admob
