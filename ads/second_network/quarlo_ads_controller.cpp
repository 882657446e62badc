/*
 * Ties the client's initialisation to the adapters' first loads. The constructor only builds the
 * adapters; StartLoadingAds initialises the client with this object as listener, and the success
 * callback then starts the loads.
 */
#include "ads/second_network/quarlo_ads_controller.h"

#include "ads/second_network/banner_ad.h"
#include "ads/second_network/inter_ad.h"
#include "ads/second_network/reward_ad.h"
#include "engine/io/log.h"
#include "platform/quarlo_ads_client.h"

namespace Scripts::AD::QuarloAds {

QuarloAdsController::QuarloAdsController(Settings::QuarloAdsParameters parameters, bool isTest,
                                         Platform::QuarloAdsClient& client)
    : _client(client),
      Parameters(std::move(parameters)),
      BannerAd(std::make_shared<QuarloAds::BannerAd>(client)),
      InterAd(std::make_shared<QuarloAds::InterAd>(client)),
      RewardAd(std::make_shared<QuarloAds::RewardAd>(client)),
      _isTestAd(isTest) {}

QuarloAdsController::~QuarloAdsController() = default;

// weak_from_this() is empty until a std::shared_ptr owns the controller, so this cannot move into
// the constructor.
void QuarloAdsController::StartLoadingAds() { _client.Initialize(Parameters.GameId(), _isTestAd, weak_from_this()); }

void QuarloAdsController::OnInitializationComplete() {
    // The banner's LoadAd returns without a request while the client is uninitialised, so it has
    // to wait for this callback.
    BannerAd->LoadAd();
    InterAd->LoadAd();
    RewardAd->LoadAd();
}

void QuarloAdsController::OnInitializationFailed(const std::string& error, const std::string& message) {
    Engine::Log::Info("Quarlo Ads Initialization Failed: " + error + " - " + message);
}

}  // namespace Scripts::AD::QuarloAds
