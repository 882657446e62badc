/*
 * Passes an app-open request to a loaded ad and keeps _isAppOpenClosed false until the result has
 * been delivered.
 */
#include "ads/app_open_ad_waterfall.h"

namespace Assets::Scripts::AD::MediationsByAdType {

using ::Scripts::AD::AdsCallback;
using ::Scripts::AD::AdsResult;

AppOpenAdWaterfall::AppOpenAdWaterfall() = default;

void AppOpenAdWaterfall::ShowAd(AdsCallback callback) {
    if (!_isAppOpenClosed) return;
    auto ad = GetLoadedAd();
    if (!ad) {
        if (callback) callback(AdsResult::NotReady);
        return;
    }
    // Cleared before ShowAd, since an ad that answers at once would otherwise have its reopening
    // overwritten.
    _isAppOpenClosed = false;
    // Lets a late answer see that the waterfall is gone, so that close does not write through a
    // dangling this.
    std::weak_ptr<char> life = _life;
    ad->ShowAd([this, life, callback = std::move(callback)](AdsResult result) {
        auto close = [this, &life] {
            if (!life.expired()) _isAppOpenClosed = true;
        };
        try {
            if (callback) callback(result);
        } catch (...) {
            close();  // a failing callback must not leave the waterfall open for good
            throw;
        }
        close();
    });
}

}  // namespace Assets::Scripts::AD::MediationsByAdType
