#pragma once

#include "ads/full_screen_adapter.h"
#include "ads/i_reward_ad.h"
#include "ads/second_network/quarlo_full_screen_ad.h"

namespace Scripts::AD::QuarloAds {

// The second network's rewarded advertisement: Watched when its show
// completes (or is skipped), NotReady when it fails to show (so that the
// rewarded gate lets the user through) or when nothing is loaded.
class RewardAd : public FullScreenAdapter<QuarloFullScreenAd, Assets::Scripts::AD::AdsInterfaces::IRewardAd> {
public:
    static constexpr const char* PlacementId = "Rewarded_Android";

    explicit RewardAd(Platform::QuarloAdsClient& client);
};

}  // namespace Scripts::AD::QuarloAds
