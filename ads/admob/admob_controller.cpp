/*
 * Wires the adapters to the ads client and starts them. The constructor picks the id set and hands
 * each adapter its id and a reference to this controller; Initialize then starts the client, whose
 * ready report raises the shared flag and queues LoadAd for the next frame. The flag has to be up
 * first, because the banner and full-screen loads return early while IsInitialized is false.
 */
#include "ads/admob/admob_controller.h"

#include "ads/admob/app_open_ad_controller.h"
#include "ads/admob/banner_ad.h"
#include "ads/admob/inter_ad.h"
#include "ads/admob/reward_ad.h"
#include "platform/mobile_ads_client.h"

namespace Scripts::AD::Admob {
namespace {

std::unique_ptr<NativeAdSlot> MakeNative(const AdmobController::NativeAdControllerFactory& factory,
                                         const std::string& adId, AdmobController& owner) {
    // Without a factory NativeAdController stays null, and LoadAd skips it.
    return factory ? factory(adId, owner) : nullptr;
}

}  // namespace

// The adapters are built in this order: banner, interstitial, rewarded,
// native, app-open.
AdmobController::AdmobController(Settings::AdmobParameters parameters, bool isTest, Platform::MobileAdsClient& client,
                                 NativeAdControllerFactory nativeAdController)
    : _client(client),
      Parameters(std::move(parameters)),
      Keys(isTest ? AdmobKeys::TestKeys() : Parameters.Keys()),
      BannerAd(std::make_shared<Admob::BannerAd>(Keys.BannerAdId, *this)),
      InterAd(std::make_shared<Admob::InterAd>(Keys.InterstitialAdId, *this)),
      RewardAd(std::make_shared<Admob::RewardAd>(Keys.RewardedAdId, *this)),
      NativeAdController(MakeNative(nativeAdController, Keys.NativeAdId, *this)),
      AppOpenAd(std::make_shared<Assets::Scripts::AD::Admob::AppOpenAdController>(Keys.AppOpenAdId, *this)) {}

AdmobController::~AdmobController() = default;

void AdmobController::Initialize() {
    // The callback may outlive the controller, so it shares ownership of the flag and gets a weak
    // handle that expires with the controller; the client is a raw pointer and must outlive both
    // callbacks.
    std::shared_ptr<std::atomic<bool>> initialized = _isInitialized;
    std::weak_ptr<char> life = _life;
    Platform::MobileAdsClient* client = &_client;
    AdmobController* self = this;
    // OnInitializationComplete: the status is not examined.
    _client.Initialize([initialized, life, client, self](const Platform::InitializationStatus&) {
        initialized->store(true);
        client->RunOnNextFrame([life, self] {
            if (!life.expired()) self->LoadAd();
        });
    });
}

void AdmobController::LoadAd() {
    AppOpenAd->LoadAd();
    BannerAd->LoadAd();
    InterAd->LoadAd();
    RewardAd->LoadAd();
    if (NativeAdController) NativeAdController->LoadAd();
}

}  // namespace Scripts::AD::Admob
