#pragma once

#include <cstddef>
#include <memory>

#include "ads/ads_result.h"
#include "ads/full_screen_ad_list.h"

namespace Scripts::AD {

// The interstitial and the rewarded waterfall: adapters of one format in
// order of preference; a show goes to the first loaded one.
template <class TAd>
class FullScreenAdWaterfall {
public:
    void AddLastToWaterfall(std::shared_ptr<TAd> ad) { _ads.AddLast(std::move(ad)); }
    // Passes the callback to the first loaded adapter; with none loaded it
    // answers NotReady at once (when a callback is given).
    void ShowAd(AdsCallback callback) {
        if (auto ad = GetLoadedAd()) {
            ad->ShowAd(std::move(callback));
            return;
        }
        if (callback) callback(AdsResult::NotReady);
    }
    // Whether a loaded adapter exists; part of the waterfalls' interface, though nothing reads it.
    bool IsLoaded() const { return _ads.IsLoaded(); }
    size_t Count() const { return _ads.Count(); }

private:
    std::shared_ptr<TAd> GetLoadedAd() const { return _ads.GetLoadedAd(); }

    FullScreenAdList<TAd> _ads;  // the interstitial waterfall's _interAds, the rewarded one's _rewardedAds
};

}  // namespace Scripts::AD
