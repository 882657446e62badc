/*
 * Passes a rewarded show to the loaded adapter, or reports NotReady immediately.
 */
#include "ads/reward_ad_waterfall.h"

namespace Scripts::AD {

void RewardAdWaterfall::ShowAd(AdsCallback callback) {
    if (auto ad = GetLoadedAd()) {
        ad->ShowAd(std::move(callback));
        return;
    }
    if (callback) callback(AdsResult::NotReady);
}

}  // namespace Scripts::AD
