/*
 * Plugs the second network into the ads facade. A maker registered with the world builds the
 * network from the general settings; when loading starts, the network adds its adapters to the
 * facade's waterfalls and then initialises the client.
 */
#include "ads/second_network/quarlo_ads_network.h"

#include "ads/ads_controller.h"
#include "ads/second_network/banner_ad.h"
#include "ads/second_network/inter_ad.h"
#include "ads/second_network/reward_ad.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "platform/quarlo_ads_client.h"

namespace Scripts::AD::QuarloAds {

QuarloAdsNetwork::QuarloAdsNetwork(Settings::QuarloAdsParameters parameters, bool isTest,
                                   Platform::QuarloAdsClient& client)
    : _quarloAdsController(std::make_shared<QuarloAdsController>(std::move(parameters), isTest, client)) {}

void QuarloAdsNetwork::StartLoadingAds(AdsController& controller) {
    controller.AddLastToBannerWaterfall(_quarloAdsController->BannerAd);
    controller.AddLastToInterWaterfall(_quarloAdsController->InterAd);
    controller.AddLastToRewardWaterfall(_quarloAdsController->RewardAd);
    // Initialisation comes last, so the adapters are already in the waterfalls when the client
    // reports that it is ready.
    _quarloAdsController->StartLoadingAds();
}

void RegisterQuarloAdsNetwork(Engine::World& world) {
    // The lambda captures nothing and takes the world from the controller it is given, so it does
    // not depend on the reference passed here.
    world.System<AdsNetworkRegistry>().Register(
        [](AdsController& controller, const Settings::GeneralAdSettings& settings) -> std::unique_ptr<AdsNetwork> {
            Engine::World& w = controller.GetWorld();
            Settings::QuarloAdsParameters parameters;
            // With no settings path the parameters stay at their defaults and no file is looked
            // for, so no warning is logged.
            if (!settings.QuarloAdsSettings().empty())
                parameters = Settings::QuarloAdsParameters::Load(
                    Engine::CombinePath(w.Paths().assetsPath, settings.QuarloAdsSettings()));
            return std::make_unique<QuarloAdsNetwork>(std::move(parameters), settings.IsTestAds(),
                                                      w.System<Platform::QuarloAdsClient>());
        });
}

QuarloAdsController* QuarloAdsControllerOf(const AdsController& controller) {
    auto* network = controller.Network<QuarloAdsNetwork>();
    // The pointer refers to an object the network owns, so it must not be kept beyond the
    // network's life.
    return network ? &network->Controller() : nullptr;
}

}  // namespace Scripts::AD::QuarloAds
