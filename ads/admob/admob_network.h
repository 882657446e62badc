#pragma once

#include <memory>

#include "ads/admob/admob_controller.h"
#include "ads/ads_network.h"
#include "engine/core/connection.h"
#include "engine/core/handle.h"
#include "platform/mobile_ads_types.h"

namespace Engine {
class World;
}

namespace Scripts::AD::Admob {

// The first network's part in the facade's start-up: at the controller's
// creation it runs the consent step (a ConsentFormRequester on the
// controller's object, whose callback is StartLoadingAds) and hooks the
// client's application-state notification, which it hands to the main
// thread and answers on return to the foreground with an app-open request;
// when loading starts it appends its adapters to the four waterfalls and
// initialises the client.
class AdmobNetwork : public AdsNetwork {
public:
    AdmobNetwork(Settings::AdmobParameters parameters, bool isTest, Platform::MobileAdsClient& client,
                 AdmobController::NativeAdControllerFactory nativeAdController = {});

    void OnControllerCreated(AdsController& controller) override;
    void StartLoadingAds(AdsController& controller) override;
    void OnControllerDestroyed(AdsController& controller) override;

    AdmobController& Controller() { return _admobController; }

private:
    Platform::MobileAdsClient& _client;
    AdmobController _admobController;
    Engine::Connection _appStateSubscription;
    std::shared_ptr<char> _life = std::make_shared<char>();
};

// Adds the first network's maker to the world's ads network registry: it
// reads the settings asset that GeneralAdSettings refers to (under the
// assets folder) and uses the world's MobileAdsClient.
void RegisterAdmobNetwork(Engine::World& world, AdmobController::NativeAdControllerFactory nativeAdController = {});

// The first network's controller of this facade, or null.
AdmobController* AdmobControllerOf(const AdsController& controller);

}  // namespace Scripts::AD::Admob
