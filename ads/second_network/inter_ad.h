#pragma once

#include "ads/i_inter_ad.h"
#include "ads/second_network/quarlo_full_screen_ad.h"

namespace Scripts::AD::QuarloAds {

// The second network's interstitial: Watched when its show completes (or is
// skipped), Error when it fails to show, NotReady at once when nothing is
// loaded.
class InterAd : public QuarloFullScreenAd, public Assets::Scripts::AD::AdsInterfaces::IInterAd {
public:
    static constexpr const char* PlacementId = "Interstitial_Android";

    explicit InterAd(Platform::QuarloAdsClient& client);

    void ShowAd(AdsCallback callback) override { Show(std::move(callback)); }
    bool IsLoaded() const override { return IsLoadedNow(); }
    void LoadAd() override { Load(); }
};

}  // namespace Scripts::AD::QuarloAds
