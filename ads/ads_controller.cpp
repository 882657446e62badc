/*
 * Puts one facade over four waterfalls of ad adapters, a cool-down timer and the networks that
 * fill the waterfalls. Awake builds these, StartLoadingAds later lets the networks append
 * adapters, and the three full-screen calls meet in ShowFullScreen, which brackets a request
 * between AdsShowStart and AdsShowEnd. The flag _isAdsShowing and the timer decide whether the
 * next request is let through. A second controller keeps its waterfall and timer pointers null, so
 * methods that use them test for that first.
 */
#include "ads/ads_controller.h"

#include "ads/ads_timer.h"
#include "ads/app_open_ad_waterfall.h"
#include "ads/banner_ad_waterfall.h"
#include "ads/inter_ad_waterfall.h"
#include "ads/reward_ad_waterfall.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace Scripts::AD {

using Assets::Scripts::AD::AdsTimer;
using Assets::Scripts::AD::MediationsByAdType::AppOpenAdWaterfall;

Engine::Handle<AdsController> AdsController::_instance;

AdsController::AdsController() = default;

// Networks go first: their adapters may still refer to the waterfalls.
AdsController::~AdsController() { _networks.clear(); }

AdsController* AdsController::Instance() { return _instance.Get(); }

void AdsController::SetBlockingImage(Engine::CanvasGroup* blockingImage) { _blockingImage = blockingImage; }

const Settings::GeneralAdSettings& AdsController::AdSettings() const {
    static const Settings::GeneralAdSettings DEFAULTS;
    return _adSettings ? *_adSettings : DEFAULTS;
}

// Without a timer, before Awake or in a second controller, the answer is false.
bool AdsController::IsCoolDownEnded() const { return _timer && _timer->IsTimerEnd(); }

void AdsController::Awake() {
    // A second controller does nothing at all.
    if (_instance) return;
    _instance = this;

    if (!_adSettings) _adSettings = Settings::GeneralAdSettings::LoadFromAssets(GetWorld().Paths().assetsPath);

    _appOpenAdWaterfall = std::make_unique<AppOpenAdWaterfall>();
    _bannerAdWaterfall = std::make_unique<BannerAdWaterfall>();
    _interAdWaterfall = std::make_unique<InterAdWaterfall>();
    _rewardAdWaterfall = std::make_unique<RewardAdWaterfall>();
    _timer = std::make_unique<AdsTimer>(_adSettings->AdCoolDown());

    // The network start-ups: all are made first, then each begins its
    // creation steps (consent, application-state hook).
    for (auto& factory : GetWorld().System<AdsNetworkRegistry>().Factories())
        if (auto network = factory(*this, *_adSettings)) _networks.push_back(std::move(network));
    for (auto& network : _networks) network->OnControllerCreated(*this);
}

void AdsController::OnDestroy() {
    // A second controller has no networks, so destroying it unhooks nothing of the first.
    for (auto& network : _networks) network->OnControllerDestroyed(*this);
}

void AdsController::StartLoadingAds() {
    // A call before Awake returns without setting the flag, so a later one can still start the
    // networks.
    if (!IsBuilt() || _loadingStarted) return;
    _loadingStarted = true;
    for (auto& network : _networks) network->StartLoadingAds(*this);
}

void AdsController::AddLastToAppOpenWaterfall(std::shared_ptr<Assets::Scripts::AD::AdsInterfaces::IAppOpenAd> ad) {
    if (_appOpenAdWaterfall) _appOpenAdWaterfall->AddLastToWaterfall(std::move(ad));
}

void AdsController::AddLastToBannerWaterfall(std::shared_ptr<AdsInterfaces::IBannerAd> banner) {
    if (_bannerAdWaterfall) _bannerAdWaterfall->AddLastToWaterfall(std::move(banner));
}

void AdsController::AddLastToInterWaterfall(std::shared_ptr<Assets::Scripts::AD::AdsInterfaces::IInterAd> ad) {
    if (_interAdWaterfall) _interAdWaterfall->AddLastToWaterfall(std::move(ad));
}

void AdsController::AddLastToRewardWaterfall(std::shared_ptr<Assets::Scripts::AD::AdsInterfaces::IRewardAd> ad) {
    if (_rewardAdWaterfall) _rewardAdWaterfall->AddLastToWaterfall(std::move(ad));
}

void AdsController::ShowInterAd(AdsCallback callback) { ShowFullScreen(_interAdWaterfall.get(), std::move(callback)); }

void AdsController::ShowRewardAd(AdsCallback callback) {
    ShowFullScreen(_rewardAdWaterfall.get(), std::move(callback));
}

void AdsController::ShowAppOpenAd(AdsCallback callback) {
    ShowFullScreen(_appOpenAdWaterfall.get(), std::move(callback));
}

void AdsController::ShowBanner() {
    if (_bannerAdWaterfall) _bannerAdWaterfall->Show();
}

void AdsController::HideBanner() {
    if (_bannerAdWaterfall) _bannerAdWaterfall->Hide();
}

// One body serves all three waterfalls. The null test has to come first in the guard, because an
// unbuilt controller has no _timer to ask either.
template <class TWaterfall>
void AdsController::ShowFullScreen(TWaterfall* waterfall, AdsCallback callback) {
    // The guard: cool-down ended and nothing showing (a controller that built
    // nothing refuses too).
    if (!waterfall || !_timer->IsTimerEnd() || _isAdsShowing) {
        if (callback) callback(AdsResult::NotReady);
        return;
    }

    // The caller hears the result before the facade leaves its showing
    // state, so a request made from the callback is refused. A failing
    // callback is logged and the facade still ends its showing state; a
    // second result from a faulty adapter is ignored.
    Engine::Handle<AdsController> self(this);
    // A std::function may be copied on its way to the adapter, so the copies share one flag
    // instead of each holding its own.
    auto delivered = std::make_shared<bool>(false);
    AdsCallback chained = [self, delivered, callback = std::move(callback)](AdsResult result) {
        if (*delivered) return;
        *delivered = true;
        if (callback) Engine::World::RunGuarded([&] { callback(result); });
        // The callback may have destroyed the controller, so the handle is resolved only after it
        // has run.
        if (AdsController* controller = self.Get()) controller->AdsShowEnd(result);
    };

    // This has to precede ShowAd: the app-open waterfall with nothing loaded answers NotReady
    // before it returns, and starting afterwards would leave the time scale at 0 with no result
    // left to end it.
    AdsShowStart();
    waterfall->ShowAd(std::move(chained));
}

void AdsController::AdsShowStart() {
    _isAdsShowing = true;
    GetWorld().GetClock().SetTimeScale(0);
    SetInputBlocked(true);
}

void AdsController::AdsShowEnd(AdsResult result) {
    _isAdsShowing = false;
    // With a 30-second cool-down, Watched makes requests refused for the next 30 seconds, while
    // NotWatched, NotReady and Error leave the next one free to go at once.
    if (result == AdsResult::Watched) _timer->StartTimer();
    GetWorld().GetClock().SetTimeScale(1);
    SetInputBlocked(false);
}

void AdsController::SetInputBlocked(bool blocked) {
    // The layer is optional: with none set, the request still runs and input is simply not
    // blocked.
    if (Engine::CanvasGroup* group = _blockingImage.Get()) group->SetBlocksRaycasts(blocked);
}

}  // namespace Scripts::AD
