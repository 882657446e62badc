#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ads/ads_network.h"
#include "ads/ads_result.h"
#include "ads/general_ad_settings.h"
#include "ads/i_app_open_ad.h"
#include "ads/i_banner_ad.h"
#include "ads/i_inter_ad.h"
#include "ads/i_reward_ad.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class CanvasGroup;
}
namespace Assets::Scripts::AD {
class AdsTimer;
namespace MediationsByAdType {
class AppOpenAdWaterfall;
}
}  // namespace Assets::Scripts::AD

namespace Scripts::AD {

class BannerAdWaterfall;
class InterAdWaterfall;
class RewardAdWaterfall;

// The advertising facade, a scene component with a single instance.
//
// Full-screen requests (interstitial, rewarded, app-open) go on only when
// the cool-down has ended and no other full-screen request is in progress;
// otherwise the callback gets NotReady at once. While a request is in
// progress the time scale is 0 and the blocking image blocks input; when its
// one result arrives the caller's callback runs first, then the facade
// leaves its showing state (time scale 1, input free) and, on Watched only,
// starts the cool-down. Callbacks run on the main thread; each receives
// exactly one result.
//
// Set the settings and the blocking image before the component wakes (as a
// scene builder does); without settings it reads the settings asset.
class AdsController : public Engine::Component {
public:
    AdsController();
    ~AdsController() override;

    // The single instance, or null before the first one woke (or after it
    // was destroyed).
    static AdsController* Instance();

    void SetAdSettings(Settings::GeneralAdSettings settings) { _adSettings = std::move(settings); }
    void SetBlockingImage(Engine::CanvasGroup* blockingImage);

    void ShowInterAd(AdsCallback callback = {});
    void ShowRewardAd(AdsCallback callback = {});
    void ShowAppOpenAd(AdsCallback callback = {});
    void ShowBanner();
    void HideBanner();

    // Fills the waterfalls and starts the networks, each network in its
    // registration order. The consent step calls it once; later calls do
    // nothing.
    void StartLoadingAds();

    // For the network start-ups: append an adapter to a waterfall.
    void AddLastToAppOpenWaterfall(std::shared_ptr<Assets::Scripts::AD::AdsInterfaces::IAppOpenAd> ad);
    void AddLastToBannerWaterfall(std::shared_ptr<AdsInterfaces::IBannerAd> banner);
    void AddLastToInterWaterfall(std::shared_ptr<Assets::Scripts::AD::AdsInterfaces::IInterAd> ad);
    void AddLastToRewardWaterfall(std::shared_ptr<Assets::Scripts::AD::AdsInterfaces::IRewardAd> ad);

    // The network this controller made of type T (AdMob, Quarlo Ads), or null.
    template <class T>
    T* Network() const {
        for (auto& network : _networks)
            if (auto* typed = dynamic_cast<T*>(network.get())) return typed;
        return nullptr;
    }

    // The settings in use (the defaults before the controller woke).
    const Settings::GeneralAdSettings& AdSettings() const;
    // A full-screen request is in progress.
    bool IsAdsShowing() const { return _isAdsShowing; }
    // False for a second controller, which builds nothing.
    bool IsBuilt() const { return _timer != nullptr; }
    bool IsCoolDownEnded() const;

    std::string TypeName() const override { return "AdsController"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <class TWaterfall>
    void ShowFullScreen(TWaterfall* waterfall, AdsCallback callback);
    void AdsShowStart();
    void AdsShowEnd(AdsResult result);
    void SetInputBlocked(bool blocked);

    std::optional<Settings::GeneralAdSettings> _adSettings;
    Engine::Handle<Engine::CanvasGroup> _blockingImage;
    std::unique_ptr<Assets::Scripts::AD::MediationsByAdType::AppOpenAdWaterfall> _appOpenAdWaterfall;
    std::unique_ptr<BannerAdWaterfall> _bannerAdWaterfall;
    std::unique_ptr<InterAdWaterfall> _interAdWaterfall;
    std::unique_ptr<RewardAdWaterfall> _rewardAdWaterfall;
    std::unique_ptr<Assets::Scripts::AD::AdsTimer> _timer;
    bool _isAdsShowing = false;
    static Engine::Handle<AdsController> _instance;

    // Made after the waterfalls, so destroyed before them.
    std::vector<std::unique_ptr<AdsNetwork>> _networks;
    bool _loadingStarted = false;
};

}  // namespace Scripts::AD
