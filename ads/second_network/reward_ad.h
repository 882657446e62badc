#pragma once

#include "ads/i_reward_ad.h"
#include "ads/second_network/quarlo_full_screen_ad.h"

namespace Scripts::AD::QuarloAds {

// The second network's rewarded advertisement: Watched when its show
// completes (or is skipped), NotReady when it fails to show (so that the
// rewarded gate lets the user through) or when nothing is loaded.
class RewardAd : public QuarloFullScreenAd, public Assets::Scripts::AD::AdsInterfaces::IRewardAd {
public:
    static constexpr const char* PlacementId = "Rewarded_Android";

    explicit RewardAd(Platform::QuarloAdsClient& client);

    void ShowAd(AdsCallback callback) override { Show(std::move(callback)); }
    bool IsLoaded() const override { return IsLoadedNow(); }
    void LoadAd() override { Load(); }
};

}  // namespace Scripts::AD::QuarloAds
