/*
 * Runs the load, show and reload cycle of one full-screen ad. Load empties the slot and asks the
 * format's RequestLoad for an ad; the answer goes through AdCallback to OnLoaded, which fills the
 * slot, or to OnFailedToLoad, which queues another Load after a wait unless the answer was a
 * no-fill. Show presents the held ad, and its notifications come back through QueueResult to
 * FinishShow, which answers the caller and loads the next one. Objects must be owned by a
 * shared_ptr, since callbacks reach them through weak_from_this.
 */
#include "ads/admob/admob_full_screen_ad.h"

#include "ads/admob/admob_controller.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_client.h"

namespace Scripts::AD::Admob {

AdmobFullScreenAd::AdmobFullScreenAd(std::string adId, AdmobController& admobController, std::string loadErrorText)
    : _adId(std::move(adId)), _admobController(admobController), _loadErrorText(std::move(loadErrorText)) {}

AdmobFullScreenAd::~AdmobFullScreenAd() {
    if (_ad) _ad->Destroy();
}

std::shared_ptr<Platform::FullScreenAd> AdmobFullScreenAd::HeldAd() const {
    // The returned copy keeps the ad object alive after the lock is released, even if Load drops
    // it meanwhile.
    std::lock_guard lock(_adMutex);
    return _ad;
}

bool AdmobFullScreenAd::IsLoadedNow() const {
    auto ad = HeldAd();
    return ad && ad->CanShowAd();
}

void AdmobFullScreenAd::Load() {
    // The held advertisement goes first, even when nothing is requested.
    std::shared_ptr<Platform::FullScreenAd> dropped;
    std::vector<Engine::Connection> droppedConnections;
    {
        std::lock_guard lock(_adMutex);
        dropped = std::move(_ad);
        _ad = nullptr;
        droppedConnections.swap(_adConnections);
    }
    // Outside the lock: a notification still running on the client thread
    // is waited for.
    droppedConnections.clear();
    if (dropped) dropped->Destroy();

    // A request already under way is not cancelled: its answer fills the slot emptied above.
    if (_adId.empty() || !_admobController.IsInitialized() || _isLoading || _isRecieveNoFill) return;
    _isLoading = true;
    std::weak_ptr<AdmobFullScreenAd> weak = weak_from_this();
    RequestLoad(_admobController.Client(), _adId,
                [weak](std::shared_ptr<Platform::FullScreenAd> ad, std::optional<Platform::AdError> error) {
                    // With the adapter gone nobody would hold the ad, so it is destroyed here.
                    if (auto self = weak.lock())
                        self->AdCallback(std::move(ad), std::move(error));
                    else if (ad)
                        ad->Destroy();
                });
}

void AdmobFullScreenAd::AdCallback(std::shared_ptr<Platform::FullScreenAd> ad, std::optional<Platform::AdError> error) {
    _isLoading = false;
    if (!ad || error) {
        if (ad) ad->Destroy();
        OnFailedToLoad(error ? *error : Platform::AdError{0, "No advertisement was returned"});
        return;
    }
    OnLoaded(std::move(ad));
}

void AdmobFullScreenAd::OnLoaded(std::shared_ptr<Platform::FullScreenAd> ad) {
    _retryDelayer.Reset();
    // Subscribed before the ad is put in the slot, so Show cannot present it before its handlers
    // are connected.
    std::vector<Engine::Connection> connections = SubscribeNotifications(ad);
    std::lock_guard lock(_adMutex);
    _ad = std::move(ad);
    _adConnections = std::move(connections);
}

void AdmobFullScreenAd::OnFailedToLoad(const Platform::AdError& error) {
    Engine::Log::Info(_loadErrorText + error.message);
    if (error.code == Platform::AdsSandboxConfig::ADMOB_NO_FILL_CODE) {
        _isRecieveNoFill = true;
        return;
    }
    std::weak_ptr<AdmobFullScreenAd> weak = weak_from_this();
    Platform::MobileAdsClient* client = &_admobController.Client();
    Assets::Scripts::AD::RunAfter(_retryDelayer.Wait(), [weak, client] {
        // The end of the wait is passed on to the main thread, where Load belongs.
        client->RunOnNextFrame([weak] {
            if (auto self = weak.lock()) self->Load();
        });
    });
}

void AdmobFullScreenAd::Show(AdsCallback callback) {
    _callback = std::move(callback);
    auto ad = HeldAd();
    if (ad && ad->CanShowAd()) {
        Present(*ad);
        return;
    }
    OnAdResult(AdsResult::NotReady);
}

void AdmobFullScreenAd::OnAdResult(AdsResult result) {
    // Only the first result after a show reaches its caller.
    AdsCallback callback = std::move(_callback);
    // Cleared before the call, so that a callback which calls Show again can store a new one.
    _callback = nullptr;
    if (callback) callback(result);
}

void AdmobFullScreenAd::QueueResult(const std::weak_ptr<Platform::FullScreenAd>& ad, AdsResult result) {
    std::weak_ptr<AdmobFullScreenAd> weak = weak_from_this();
    _admobController.Client().RunOnNextFrame([weak, ad, result] {
        if (auto self = weak.lock()) self->FinishShow(ad, result);
    });
}

void AdmobFullScreenAd::FinishShow(const std::weak_ptr<Platform::FullScreenAd>& ad, AdsResult result) {
    auto shown = ad.lock();
    // With two results for ad A, the first runs Load, which empties the slot, so the second finds
    // A expired or unequal to HeldAd() and is dropped.
    if (!shown || shown != HeldAd()) return;  // that show has ended already
    OnAdResult(result);
    Load();
}

}  // namespace Scripts::AD::Admob
