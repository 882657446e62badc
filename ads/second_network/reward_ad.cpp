/*
 * Configures the shared full-screen logic for rewarded ads: placement, log texts, and NotReady for
 * a failed show.
 */
#include "ads/second_network/reward_ad.h"

namespace Scripts::AD::QuarloAds {

RewardAd::RewardAd(Platform::QuarloAdsClient& client)
    : FullScreenAdapter(client, {PlacementId, "QuarloAds reward ad failed to load: ",
                                 "QuarloAds reward ad failed to show", AdsResult::NotReady}) {}

}  // namespace Scripts::AD::QuarloAds
