#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ads/admob/request_retry_delayer.h"
#include "ads/i_banner_ad.h"
#include "engine/core/signal.h"
#include "platform/mobile_ads_types.h"

namespace Platform {
class BannerView;
}

namespace Scripts::AD::Admob {

class AdmobController;

// The first network's banner: a standard banner view at the bottom of the
// screen. It raises OnLoadedEvent when a view has loaded for the first time
// (not on the network's later refreshes of that view), on the client thread
// where the client reports the load; a failed load is retried after 2, 4, 8,
// 8 ... seconds with a new view, and a no-fill answer ends banner loading for
// the run. Show() and Hide() may come from any thread; they show and hide the
// current view without reloading it.
class BannerAd : public AdsInterfaces::IBannerAd, public std::enable_shared_from_this<BannerAd> {
public:
    BannerAd(std::string adId, AdmobController& admobController);
    ~BannerAd() override;

    Engine::Sink<IBannerAd&> OnLoadedEvent() override { return _onLoadedEvent; }
    void Show() override;
    void Hide() override;

    // Main thread: destroys the current view, then makes and loads a new one
    // when the guards allow.
    void LoadAd();

    bool IsLoading() const { return _isLoading; }
    bool IsRecieveNoFill() const { return _isRecieveNoFill; }
    std::shared_ptr<Platform::BannerView> CurrentView() const;

private:
    void OnLoaded();
    void OnFailedToLoad(const Platform::LoadAdError& error);

    Assets::Scripts::AD::RequestRetryDelayer _retryDelayer{3};
    const std::string _adId;
    AdmobController& _admobController;
    mutable std::mutex _viewMutex;
    std::shared_ptr<Platform::BannerView> _bannerAd;  // under _viewMutex
    Engine::Connection _loadedSubscription;           // under _viewMutex
    Engine::Connection _failedSubscription;           // under _viewMutex
    std::atomic<bool> _isLoading{false};
    std::atomic<bool> _isRecieveNoFill{false};
    Engine::Signal<IBannerAd&> _onLoadedEvent;
};

}  // namespace Scripts::AD::Admob
