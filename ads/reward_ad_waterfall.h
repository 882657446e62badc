#pragma once

#include <memory>

#include "ads/ads_result.h"
#include "ads/full_screen_ad_list.h"
#include "ads/i_reward_ad.h"

namespace Scripts::AD {

// Rewarded adapters in order of preference; shows the first loaded one.
class RewardAdWaterfall {
public:
    using IRewardAd = Assets::Scripts::AD::AdsInterfaces::IRewardAd;

    void AddLastToWaterfall(std::shared_ptr<IRewardAd> ad) { _rewardedAds.AddLast(std::move(ad)); }
    // Passes the callback to the first loaded adapter; with none loaded it
    // answers NotReady at once (when a callback is given).
    void ShowAd(AdsCallback callback);
    bool IsLoaded() const { return _rewardedAds.IsLoaded(); }
    size_t Count() const { return _rewardedAds.Count(); }

private:
    std::shared_ptr<IRewardAd> GetLoadedAd() const { return _rewardedAds.GetLoadedAd(); }

    FullScreenAdList<IRewardAd> _rewardedAds;
};

}  // namespace Scripts::AD
