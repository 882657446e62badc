/*
 * Binds the shared full-screen adapter to interstitials by filling in its load, show and listen
 * steps. RequestLoad passes the client's answer on, Present shows the ad, and the handlers from
 * SubscribeNotifications queue the result. Present itself reports nothing; the outcome comes
 * through the close and failure events.
 */
#include "ads/admob/inter_ad.h"

#include "platform/mobile_ads_client.h"

namespace Scripts::AD::Admob {

InterAd::InterAd(std::string adId, AdmobController& admobController)
    : FullScreenAdapter(std::move(adId), admobController, "Admob inter ad LoadAdError message is ") {}

void InterAd::RequestLoad(Platform::MobileAdsClient& client, const std::string& adId, LoadAnswer answer) {
    client.LoadInterstitialAd(adId, Platform::AdRequest{},
                              [answer = std::move(answer)](std::shared_ptr<Platform::InterstitialAd> ad,
                                                           std::optional<Platform::LoadAdError> error) {
                                  answer(std::move(ad), std::move(error));
                              });
}

// The cast is unchecked, so ad must be an InterstitialAd, the type RequestLoad asks the client
// for.
void InterAd::Present(Platform::FullScreenAd& ad) { static_cast<Platform::InterstitialAd&>(ad).Show(); }

std::vector<Engine::Connection> InterAd::SubscribeNotifications(const std::shared_ptr<Platform::FullScreenAd>& ad) {
    // The handlers are held by the ad's own signals, so a strong pointer to the ad in them would
    // keep it alive through itself.
    std::weak_ptr<Platform::FullScreenAd> weakAd = ad;
    auto weak = Weak();
    std::vector<Engine::Connection> connections;
    // OnClosed and OnFailedToDisplay.
    connections.push_back(ad->OnAdFullScreenContentClosed().Connect([weak, weakAd] {
        if (auto self = weak.lock()) static_cast<InterAd&>(*self).QueueResult(weakAd, AdsResult::Watched);
    }));
    connections.push_back(ad->OnAdFullScreenContentFailed().Connect([weak, weakAd](const Platform::AdError&) {
        if (auto self = weak.lock()) static_cast<InterAd&>(*self).QueueResult(weakAd, AdsResult::Error);
    }));
    return connections;
}

}  // namespace Scripts::AD::Admob
