/*
 * Ties one AdmobController to the life of the facade. OnControllerCreated requests consent and
 * listens for app-state changes; the consent callback calls the facade's StartLoadingAds, while
 * this class's own StartLoadingAds hands over the adapters and starts the client. The callbacks
 * check a handle to the facade before use, as they can run after it is gone. RegisterAdmobNetwork
 * supplies the maker that builds the network from the settings.
 */
#include "ads/admob/admob_network.h"

#include "ads/admob/app_open_ad_controller.h"
#include "ads/admob/banner_ad.h"
#include "ads/admob/consent_form_requester.h"
#include "ads/admob/inter_ad.h"
#include "ads/admob/reward_ad.h"
#include "ads/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"
#include "platform/mobile_ads_client.h"

namespace Scripts::AD::Admob {

AdmobNetwork::AdmobNetwork(Settings::AdmobParameters parameters, bool isTest, Platform::MobileAdsClient& client,
                           AdmobController::NativeAdControllerFactory nativeAdController)
    : _client(client), _admobController(std::move(parameters), isTest, client, std::move(nativeAdController)) {}

void AdmobNetwork::OnControllerCreated(AdsController& controller) {
    Engine::Handle<AdsController> handle(&controller);
    auto& requester = controller.GetGameObject().AddComponent<Assets::Scripts::AD::Admob::ConsentFormRequester>();
    requester.SetClient(&_client);
    requester.RequestConsent([handle] {
        if (AdsController* live = handle.Get()) live->StartLoadingAds();
    });

    // OnAppStateChanged runs on the main thread: the client reports on its own.
    std::weak_ptr<char> life = _life;
    Platform::MobileAdsClient* client = &_client;
    // The report comes on the client's thread, so life and handle are examined in the next-frame
    // callback instead: life covers this network, handle the facade.
    _appStateSubscription = _client.AppStateChanged().Connect([handle, life, client](Platform::AppState state) {
        client->RunOnNextFrame([handle, life, state] {
            if (life.expired() || state != Platform::AppState::Foreground) return;
            if (AdsController* live = handle.Get()) live->ShowAppOpenAd();
        });
    });
}

void AdmobNetwork::StartLoadingAds(AdsController& controller) {
    // The adapters keep a reference to _admobController, so the waterfalls must not use them once
    // this network is gone.
    controller.AddLastToAppOpenWaterfall(_admobController.AppOpenAd);
    controller.AddLastToBannerWaterfall(_admobController.BannerAd);
    controller.AddLastToInterWaterfall(_admobController.InterAd);
    controller.AddLastToRewardWaterfall(_admobController.RewardAd);
    _admobController.Initialize();
}

// Stops new reports; a frame callback already queued still runs and relies on its own checks.
void AdmobNetwork::OnControllerDestroyed(AdsController&) { _appStateSubscription.Disconnect(); }

void RegisterAdmobNetwork(Engine::World& world, AdmobController::NativeAdControllerFactory nativeAdController) {
    world.System<AdsNetworkRegistry>().Register(
        [nativeAdController](AdsController& controller,
                             const Settings::GeneralAdSettings& settings) -> std::unique_ptr<AdsNetwork> {
            Engine::World& w = controller.GetWorld();
            Settings::AdmobParameters parameters;
            // Without a settings path the ids stay empty and the adapters request nothing, unless
            // test ads are on, when the test ids are used.
            if (!settings.AdmobSettings().empty())
                parameters = Settings::AdmobParameters::Load(
                    Engine::CombinePath(w.Paths().assetsPath, settings.AdmobSettings()));
            return std::make_unique<AdmobNetwork>(std::move(parameters), settings.IsTestAds(),
                                                  w.System<Platform::MobileAdsClient>(), nativeAdController);
        });
}

// The pointer leads into the network object and is valid no longer than that object.
AdmobController* AdmobControllerOf(const AdsController& controller) {
    auto* network = controller.Network<AdmobNetwork>();
    return network ? &network->Controller() : nullptr;
}

}  // namespace Scripts::AD::Admob
