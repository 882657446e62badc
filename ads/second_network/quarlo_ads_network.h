#pragma once

#include <memory>

#include "ads/ads_network.h"
#include "ads/second_network/quarlo_ads_controller.h"

namespace Engine {
class World;
}

namespace Scripts::AD::QuarloAds {

// The second network's part in the facade's start-up: nothing at the
// controller's creation beyond building QuarloAdsController; when loading
// starts it appends its banner, interstitial and rewarded adapters (after
// those of any network registered before it) and initialises the client.
// It has no app-open format.
class QuarloAdsNetwork : public AdsNetwork {
public:
    QuarloAdsNetwork(Settings::QuarloAdsParameters parameters, bool isTest, Platform::QuarloAdsClient& client);

    void StartLoadingAds(AdsController& controller) override;

    QuarloAdsController& Controller() { return *_quarloAdsController; }

private:
    std::shared_ptr<QuarloAdsController> _quarloAdsController;
};

// Adds the second network's maker to the world's ads network registry: it
// reads the settings asset that GeneralAdSettings refers to (under the
// assets folder) and uses the world's QuarloAdsClient. Register it after the
// first network, which the waterfalls prefer.
void RegisterQuarloAdsNetwork(Engine::World& world);

// The second network's controller of this facade, or null.
QuarloAdsController* QuarloAdsControllerOf(const AdsController& controller);

}  // namespace Scripts::AD::QuarloAds
