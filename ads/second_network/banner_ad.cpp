/*
 * Connects the banner interface to the client's banner calls for one placement. LoadAd requests
 * the banner, and the client's answer comes back through callbacks to OnLoaded or OnFailedToLoad.
 */
#include "ads/second_network/banner_ad.h"

#include "engine/io/log.h"
#include "platform/quarlo_ads_client.h"

namespace Scripts::AD::QuarloAds {

BannerAd::BannerAd(Platform::QuarloAdsClient& client) : _client(client) {}

void BannerAd::LoadAd() {
    if (!_client.IsInitialized()) return;
    std::weak_ptr<BannerAd> weak = weak_from_this();
    Platform::QuarloBannerLoadOptions options;
    // The callbacks hold a weak pointer, so a pending load does not keep the adapter alive and an
    // answer after its destruction is dropped.
    options.loadCallback = [weak] {
        if (auto self = weak.lock()) self->OnLoaded();
    };
    options.errorCallback = [weak](const std::string& message) {
        if (auto self = weak.lock()) self->OnFailedToLoad(message);
    };
    _client.SetBannerPosition(Platform::QuarloBannerPosition::BottomCenter);
    _client.LoadBanner(PlacementId, std::move(options));
}

void BannerAd::Show() { _client.ShowBanner(PlacementId); }

void BannerAd::Hide() { _client.HideBanner(false); }

void BannerAd::OnLoaded() {
    // Later successful loads stop here, which keeps the event to a single emission.
    if (_isLoaded) return;
    _onLoadedEvent.Emit(*this);
    _isLoaded = true;
}

void BannerAd::OnFailedToLoad(const std::string& message) {
    Engine::Log::Info("QuarloAds banner ad failed to load: " + message);
}

}  // namespace Scripts::AD::QuarloAds
