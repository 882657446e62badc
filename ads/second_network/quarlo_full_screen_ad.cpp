#include "ads/second_network/quarlo_full_screen_ad.h"

#include "engine/io/log.h"
#include "platform/quarlo_ads_client.h"

namespace Scripts::AD::QuarloAds {

QuarloFullScreenAd::QuarloFullScreenAd(Platform::QuarloAdsClient& client, Traits traits)
    : _client(client), _traits(traits) {}

void QuarloFullScreenAd::Load() {
    // Before initialisation the request would be refused anyway.
    if (!_client.IsInitialized()) return;
    _isLoaded = false;
    _client.Load(_traits.placementId, weak_from_this());
}

void QuarloFullScreenAd::Show(AdsCallback callback) {
    // A later show replaces the caller of an earlier one that is still pending.
    _callback = std::move(callback);
    if (_isLoaded)
        _client.Show(_traits.placementId, weak_from_this());
    else
        OnAdResult(AdsResult::NotReady);
}

void QuarloFullScreenAd::OnAdResult(AdsResult result) {
    // Taken out before the call, so that a show asked for from the callback
    // keeps its own.
    AdsCallback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(result);
    Load();
}

void QuarloFullScreenAd::OnQuarloAdsAdLoaded(const std::string&) { _isLoaded = true; }

void QuarloFullScreenAd::OnQuarloAdsFailedToLoad(const std::string&, const std::string&, const std::string& message) {
    _isLoaded = false;
    Engine::Log::Info(_traits.loadFailureText + message);
}

void QuarloFullScreenAd::OnQuarloAdsShowComplete(const std::string&, Platform::QuarloShowCompletionState) {
    // A skipped advertisement counts as watched too.
    OnAdResult(AdsResult::Watched);
}

void QuarloFullScreenAd::OnQuarloAdsShowFailure(const std::string&, const std::string& error,
                                                const std::string& message) {
    Engine::Log::Info(std::string(_traits.showFailureText) + " " + error + " " + message);
    OnAdResult(_traits.showFailureResult);
}

}  // namespace Scripts::AD::QuarloAds
