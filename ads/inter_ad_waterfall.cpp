/*
 * Hands an interstitial request to the first loaded adapter, or answers NotReady at once.
 */
#include "ads/inter_ad_waterfall.h"

namespace Scripts::AD {

void InterAdWaterfall::ShowAd(AdsCallback callback) {
    if (auto ad = GetLoadedAd()) {
        ad->ShowAd(std::move(callback));
        return;
    }
    if (callback) callback(AdsResult::NotReady);
}

}  // namespace Scripts::AD
