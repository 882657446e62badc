#pragma once

#include <memory>
#include <string>

#include "ads/ads_result.h"
#include "platform/quarlo_ads_types.h"

namespace Platform {
class QuarloAdsClient;
}

namespace Scripts::AD::QuarloAds {

// What the second network's interstitial and rewarded adapters share: one
// placement, loaded by the adapter itself once the client is initialised;
// IsLoaded stays true while the advertisement is on screen; every result
// (a NotReady from ShowAd included) is followed by a new load. The adapter
// is its placement's load and show listener, so it must be owned by a
// std::shared_ptr (the client holds it weakly). Main thread only: the
// client delivers its notifications there.
class QuarloFullScreenAd : public Platform::IQuarloLoadListener,
                           public Platform::IQuarloShowListener,
                           public std::enable_shared_from_this<QuarloFullScreenAd> {
public:
    // What tells the formats apart.
    struct Traits {
        const char* placementId;
        const char* loadFailureText;  // followed by the client's message
        const char* showFailureText;  // followed by " {kind} {message}"
        AdsResult showFailureResult;
    };

    void OnQuarloAdsAdLoaded(const std::string& placementId) override;
    void OnQuarloAdsFailedToLoad(const std::string& placementId, const std::string& error,
                                 const std::string& message) override;
    void OnQuarloAdsShowStart(const std::string& placementId) override {}
    void OnQuarloAdsShowClick(const std::string& placementId) override {}
    void OnQuarloAdsShowComplete(const std::string& placementId, Platform::QuarloShowCompletionState state) override;
    void OnQuarloAdsShowFailure(const std::string& placementId, const std::string& error,
                                const std::string& message) override;

protected:
    QuarloFullScreenAd(Platform::QuarloAdsClient& client, Traits traits);

    bool IsLoadedNow() const { return _isLoaded; }
    void Show(AdsCallback callback);
    void Load();

private:
    void OnAdResult(AdsResult result);

    Platform::QuarloAdsClient& _client;
    const Traits _traits;
    AdsCallback _callback;  // the caller of the pending show; empty when none
    bool _isLoaded = false;
};

}  // namespace Scripts::AD::QuarloAds
