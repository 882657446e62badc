/*
 * Holds at most one banner view at a time. LoadAd drops the old view and, if a request is allowed,
 * creates a new one, subscribes to it and starts it; the view's report then reaches OnLoaded,
 * which tells the listeners, or OnFailedToLoad, which queues LoadAd again after a wait unless the
 * answer was a no-fill. The reports come on the client thread, so _viewMutex guards the view and
 * its two subscriptions.
 */
#include "ads/admob/banner_ad.h"

#include "ads/admob/admob_controller.h"
#include "engine/io/log.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_client.h"

namespace Scripts::AD::Admob {

BannerAd::BannerAd(std::string adId, AdmobController& admobController)
    : _adId(std::move(adId)), _admobController(admobController) {}

BannerAd::~BannerAd() {
    if (_bannerAd) _bannerAd->Destroy();
}

std::shared_ptr<Platform::BannerView> BannerAd::CurrentView() const {
    // The caller's copy keeps the view object alive if LoadAd drops it meanwhile.
    std::lock_guard lock(_viewMutex);
    return _bannerAd;
}

void BannerAd::Show() {
    if (auto view = CurrentView()) view->Show();
}

void BannerAd::Hide() {
    if (auto view = CurrentView()) view->Hide();
}

void BannerAd::LoadAd() {
    std::shared_ptr<Platform::BannerView> dropped;
    Engine::Connection droppedLoaded;
    Engine::Connection droppedFailed;
    {
        std::lock_guard lock(_viewMutex);
        dropped = std::move(_bannerAd);
        _bannerAd = nullptr;
        droppedLoaded = std::move(_loadedSubscription);
        droppedFailed = std::move(_failedSubscription);
    }
    // Outside the lock: a report of the old view running on the client
    // thread takes it before it returns.
    droppedLoaded.Disconnect();
    droppedFailed.Disconnect();
    if (dropped) dropped->Destroy();

    // Returning here leaves no view held, so Show and Hide do nothing.
    if (_adId.empty() || !_admobController.IsInitialized() || _isLoading || _isRecieveNoFill) return;
    _isLoading = true;

    auto view = _admobController.Client().CreateBannerView(_adId, Platform::AdSize::Banner,
                                                           Platform::AdPosition::Bottom);
    std::weak_ptr<BannerAd> weak = weak_from_this();
    {
        std::lock_guard lock(_viewMutex);
        _bannerAd = view;
        _loadedSubscription = view->OnBannerAdLoaded().Connect([weak] {
            if (auto self = weak.lock()) self->OnLoaded();
        });
        _failedSubscription = view->OnBannerAdLoadFailed().Connect([weak](const Platform::LoadAdError& error) {
            if (auto self = weak.lock()) self->OnFailedToLoad(error);
        });
    }
    // Started after both handlers are connected, so that no report is missed, and outside the
    // lock, which OnLoaded takes itself.
    view->LoadAd(Platform::AdRequest{});
}

void BannerAd::OnLoaded() {
    _isLoading = false;
    _retryDelayer.Reset();
    // Raised before the lock is taken, so a listener may call Show or Hide, which lock the same
    // non-recursive mutex.
    _onLoadedEvent.Emit(*this);
    // Later loads of this view (the network's refreshes) raise nothing. This
    // runs in the view's own handler: it is let go when it returns.
    std::lock_guard lock(_viewMutex);
    _loadedSubscription.Disconnect();
}

void BannerAd::OnFailedToLoad(const Platform::LoadAdError& error) {
    _isLoading = false;
    Engine::Log::Info("Admob banner ad LoadAdError message is " + error.message);
    if (error.code == Platform::AdsSandboxConfig::ADMOB_NO_FILL_CODE) {
        _isRecieveNoFill = true;
        return;
    }
    std::weak_ptr<BannerAd> weak = weak_from_this();
    Platform::MobileAdsClient* client = &_admobController.Client();
    // The client is captured as a raw pointer, so it must outlive the wait.
    Assets::Scripts::AD::RunAfter(_retryDelayer.Wait(), [weak, client] {
        client->RunOnNextFrame([weak] {
            if (auto self = weak.lock()) self->LoadAd();
        });
    });
}

}  // namespace Scripts::AD::Admob
