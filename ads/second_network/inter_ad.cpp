/*
 * Configures the shared full-screen logic for interstitials: placement, log texts, and Error for a
 * failed show.
 */
#include "ads/second_network/inter_ad.h"

namespace Scripts::AD::QuarloAds {

InterAd::InterAd(Platform::QuarloAdsClient& client)
    : FullScreenAdapter(client, {PlacementId, "QuarloAds inter ad failed to load: ",
                                 "QuarloAds inter ad failed to show", AdsResult::Error}) {}

}  // namespace Scripts::AD::QuarloAds
