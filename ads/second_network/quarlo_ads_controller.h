#pragma once

#include <memory>
#include <string>

#include "ads/second_network/quarlo_ads_parameters.h"
#include "platform/quarlo_ads_types.h"

namespace Platform {
class QuarloAdsClient;
}

namespace Scripts::AD::QuarloAds {

class BannerAd;
class InterAd;
class RewardAd;

// The second ad network: builds its banner, interstitial and rewarded
// adapters, initialises the client on StartLoadingAds() and, once the client
// is ready, starts each adapter's first load. A failed initialisation is
// logged and never tried again: the adapters then stay not loaded. The
// controller is the client's initialisation listener, held weakly, so make it
// with std::make_shared. Main thread only.
class QuarloAdsController : public Platform::IQuarloInitializationListener,
                            public std::enable_shared_from_this<QuarloAdsController> {
    // First, so that the adapters may be built with it.
    Platform::QuarloAdsClient& _client;

public:
    QuarloAdsController(Settings::QuarloAdsParameters parameters, bool isTest, Platform::QuarloAdsClient& client);
    ~QuarloAdsController() override;
    QuarloAdsController(const QuarloAdsController&) = delete;
    QuarloAdsController& operator=(const QuarloAdsController&) = delete;

    const Settings::QuarloAdsParameters Parameters;
    const std::shared_ptr<QuarloAds::BannerAd> BannerAd;
    const std::shared_ptr<QuarloAds::InterAd> InterAd;
    const std::shared_ptr<QuarloAds::RewardAd> RewardAd;

    // Initialises the client with the game id, in test mode when asked.
    void StartLoadingAds();

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;

    Platform::QuarloAdsClient& Client() const { return _client; }

private:
    const bool _isTestAd;
};

}  // namespace Scripts::AD::QuarloAds
