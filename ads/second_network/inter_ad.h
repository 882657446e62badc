#pragma once

#include "ads/full_screen_adapter.h"
#include "ads/i_inter_ad.h"
#include "ads/second_network/quarlo_full_screen_ad.h"

namespace Scripts::AD::QuarloAds {

// The second network's interstitial: Watched when its show completes (or is
// skipped), Error when it fails to show, NotReady at once when nothing is
// loaded.
class InterAd : public FullScreenAdapter<QuarloFullScreenAd, Assets::Scripts::AD::AdsInterfaces::IInterAd> {
public:
    static constexpr const char* PlacementId = "Interstitial_Android";

    explicit InterAd(Platform::QuarloAdsClient& client);
};

}  // namespace Scripts::AD::QuarloAds
