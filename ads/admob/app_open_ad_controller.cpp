/*
 * Fills in the app-open steps of AdmobFullScreenAd: requesting an ad, presenting it and turning
 * its closed and failed notifications into results. The base class drives the cycle and calls
 * these steps.
 */
#include "ads/admob/app_open_ad_controller.h"

#include "platform/mobile_ads_client.h"

namespace Assets::Scripts::AD::Admob {

using ::Scripts::AD::AdsResult;

AppOpenAdController::AppOpenAdController(std::string adId, ::Scripts::AD::Admob::AdmobController& admobController)
    : FullScreenAdapter(std::move(adId), admobController, "Admob app open ad LoadAdError message is ") {}

void AppOpenAdController::RequestLoad(Platform::MobileAdsClient& client, const std::string& adId, LoadAnswer answer) {
    // The wrapper turns the app-open ad and its error into the base types that LoadAnswer takes.
    client.LoadAppOpenAd(adId, Platform::AdRequest{},
                         [answer = std::move(answer)](std::shared_ptr<Platform::AppOpenAd> ad,
                                                      std::optional<Platform::LoadAdError> error) {
                             answer(std::move(ad), std::move(error));
                         });
}

// The cast holds because RequestLoad asks for app-open ads alone.
void AppOpenAdController::Present(Platform::FullScreenAd& ad) { static_cast<Platform::AppOpenAd&>(ad).Show(); }

std::vector<Engine::Connection> AppOpenAdController::SubscribeNotifications(
    const std::shared_ptr<Platform::FullScreenAd>& ad) {
    // Weak, because the ad's own handlers capture it: a strong pointer would keep the ad alive
    // through itself.
    std::weak_ptr<Platform::FullScreenAd> weakAd = ad;
    auto weak = Weak();
    std::vector<Engine::Connection> connections;
    connections.push_back(ad->OnAdFullScreenContentClosed().Connect([weak, weakAd] {
        // QueueResult is protected, so it has to be called through this class, not through the
        // base pointer.
        if (auto self = weak.lock()) static_cast<AppOpenAdController&>(*self).QueueResult(weakAd, AdsResult::Watched);
    }));
    connections.push_back(ad->OnAdFullScreenContentFailed().Connect([weak, weakAd](const Platform::AdError&) {
        if (auto self = weak.lock()) static_cast<AppOpenAdController&>(*self).QueueResult(weakAd, AdsResult::Error);
    }));
    return connections;
}

}  // namespace Assets::Scripts::AD::Admob
