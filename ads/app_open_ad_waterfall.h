#pragma once

#include <memory>

#include "ads/ads_result.h"
#include "ads/full_screen_ad_list.h"
#include "ads/i_app_open_ad.h"

namespace Assets::Scripts::AD::MediationsByAdType {

// App-open adapters in order of preference. Besides the facade's guard it
// keeps its own: while an app-open advertisement it started has not
// reported its result, further requests are ignored.
class AppOpenAdWaterfall {
public:
    using IAppOpenAd = AdsInterfaces::IAppOpenAd;

    AppOpenAdWaterfall();

    void AddLastToWaterfall(std::shared_ptr<IAppOpenAd> ad) { _appOpenAds.AddLast(std::move(ad)); }
    // While one is open: does nothing at all (the callback is not called).
    // Nothing loaded: NotReady at once. Otherwise shows the first loaded
    // adapter; its result goes to the callback first, then the waterfall
    // counts the advertisement as closed.
    void ShowAd(::Scripts::AD::AdsCallback callback);
    // Whether a loaded adapter exists; part of the waterfalls' interface, though nothing reads it.
    bool IsLoaded() const { return _appOpenAds.IsLoaded(); }
    bool IsAppOpenClosed() const { return _isAppOpenClosed; }
    size_t Count() const { return _appOpenAds.Count(); }

private:
    std::shared_ptr<IAppOpenAd> GetLoadedAd() const { return _appOpenAds.GetLoadedAd(); }

    ::Scripts::AD::FullScreenAdList<IAppOpenAd> _appOpenAds;
    bool _isAppOpenClosed = true;
    // Watched by the chained callback, which an adapter may call after the
    // waterfall is gone.
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

}  // namespace Assets::Scripts::AD::MediationsByAdType
