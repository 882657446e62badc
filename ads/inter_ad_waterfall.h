#pragma once

#include <memory>

#include "ads/ads_result.h"
#include "ads/full_screen_ad_list.h"
#include "ads/i_inter_ad.h"

namespace Scripts::AD {

// Interstitial adapters in order of preference; shows the first loaded one.
class InterAdWaterfall {
public:
    using IInterAd = Assets::Scripts::AD::AdsInterfaces::IInterAd;

    void AddLastToWaterfall(std::shared_ptr<IInterAd> ad) { _interAds.AddLast(std::move(ad)); }
    // Passes the callback to the first loaded adapter; with none loaded it
    // answers NotReady at once (when a callback is given).
    void ShowAd(AdsCallback callback);
    bool IsLoaded() const { return _interAds.IsLoaded(); }
    size_t Count() const { return _interAds.Count(); }

private:
    std::shared_ptr<IInterAd> GetLoadedAd() const { return _interAds.GetLoadedAd(); }

    FullScreenAdList<IInterAd> _interAds;
};

}  // namespace Scripts::AD
