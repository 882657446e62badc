/*
 * Plays an ad network from configured outcomes. A load is logged, its result is settled at once
 * from a per-format counter and the configuration, and the answer is queued on the hub with the
 * configured latency. RunPhase then has the hub deliver what is due and brings the banners in
 * line. Consent and pause notices take the same queue, so callers get their answers through the
 * hub and not from inside their own call. One mutex guards the log, the counters and the consent
 * flag; the banner list belongs to the main thread.
 */
#include "platform/mobile_ads_client.h"

#include <algorithm>

#include "platform/ads_sandbox_file.h"
#include "platform/mobile_ads_hub.h"
#include "platform/sandbox_creative.h"

namespace Platform {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen: return "app_open";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
        case AdFormat::Native: return "native";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

MobileAdsClient::MobileAdsClient(Engine::World& world)
    : _world(world), _hub(std::make_shared<MobileAdsHub>(world)) {
    // The configuration is copied here; without a sandbox file system in the world the defaults
    // stay.
    if (auto* file = world.FindSystem<AdsSandboxFile>()) _config = file->Config();
    _pauseSubscription =
        world.ApplicationPauseChanged().Connect([this](bool paused) { OnApplicationPauseChanged(paused); });
}

MobileAdsClient::~MobileAdsClient() {
    // The pause handler holds a raw pointer to this client, so it is disconnected first. Views and
    // advertisements share the hub and may outlive the client, so the hub is shut down explicitly
    // instead of relying on its destruction.
    _pauseSubscription.Disconnect();
    _hub->Shutdown();
}

void MobileAdsClient::SetConfig(AdsSandboxConfig config) { _config = std::move(config); }

void MobileAdsClient::RunOnNextFrame(std::function<void()> action) { _hub->RunOnNextFrame(std::move(action)); }

void MobileAdsClient::Initialize(std::function<void(const InitializationStatus&)> onReady) {
    if (!_config.admob.initialize.complete) return;  // never ready
    _hub->Schedule(_config.admob.initialize.latency, [onReady = std::move(onReady)] {
        if (onReady) onReady(InitializationStatus{});
    });
}

void MobileAdsClient::Record(AdFormat format, const std::string& adUnitId) {
    double now = _hub->Now();
    std::lock_guard lock(_mutex);
    // With the limit at 1000, the push that makes 2000 entries erases the oldest 1000; after that
    // the log swings between 1000 and 1999.
    _requests.push_back({format, adUnitId, now});
    // Loads that fail are retried for as long as the application runs: only
    // the latest requests are kept, dropped in batches to keep it cheap.
    if (_requests.size() >= 2 * REQUEST_LOG_LIMIT)
        _requests.erase(_requests.begin(), _requests.end() - static_cast<std::ptrdiff_t>(REQUEST_LOG_LIMIT));
}

std::vector<MobileAdsClient::Request> MobileAdsClient::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::vector<MobileAdsClient::Request> MobileAdsClient::Requests(AdFormat format) const {
    std::vector<Request> result;
    // Filters a copy taken under the lock, so the lock is not held while the result is built.
    for (auto& request : Requests())
        if (request.format == format) result.push_back(request);
    return result;
}

std::optional<LoadAdError> MobileAdsClient::NextLoadOutcome(AdFormat format, SandboxLoad load, int failFirst,
                                                            int errorCode, const std::string& errorMessage) {
    int count;
    {
        std::lock_guard lock(_mutex);
        // Counted per format, not per ad unit: two interstitial units share one count. With
        // failFirst 2, loads 1 and 2 fail with the configured error and load 3 is the first to
        // follow the load setting.
        count = ++_loadCounts[format];
    }
    if (count <= failFirst) return LoadAdError{errorCode, errorMessage};
    switch (load) {
        case SandboxLoad::Fill: return std::nullopt;
        // No fill has its own fixed code and message; the configured error is not used here.
        case SandboxLoad::NoFill: return LoadAdError{AdsSandboxConfig::ADMOB_NO_FILL_CODE, AdsSandboxConfig::NO_FILL_MESSAGE};
        case SandboxLoad::Error: return LoadAdError{errorCode, errorMessage};
    }
    return std::nullopt;
}

std::optional<LoadAdError> MobileAdsClient::NextBannerOutcome(const std::string& adUnitId) {
    Record(AdFormat::Banner, adUnitId);
    const AdmobBannerConfig& c = _config.admob.banner;
    return NextLoadOutcome(AdFormat::Banner, c.load, c.failFirst, c.errorCode, c.errorMessage);
}

template <class TAd>
void MobileAdsClient::LoadFullScreen(AdFormat format, const AdmobFullScreenConfig& config,
                                     const std::string& adUnitId, TypedLoadCallback<TAd> callback) {
    Record(format, adUnitId);
    // Settled when asked, not when delivered, so failFirst follows the order of requests even if
    // latencies differ.
    std::optional<LoadAdError> error =
        NextLoadOutcome(format, config.load, config.failFirst, config.errorCode, config.errorMessage);
    std::shared_ptr<MobileAdsHub> hub = _hub;
    // The configuration is captured by value, so a later SetConfig does not change an
    // advertisement already under way. The advertisement itself is made only at delivery; a failed
    // load passes a null pointer with the error.
    _hub->Schedule(config.latency, [hub, format, config, adUnitId, error, callback = std::move(callback)] {
        if (!callback) return;
        if (error)
            callback(nullptr, error);
        else
            callback(std::make_shared<TAd>(hub, format, adUnitId, config), std::nullopt);
    });
}

void MobileAdsClient::LoadAppOpenAd(const std::string& adUnitId, const AdRequest&,
                                    TypedLoadCallback<AppOpenAd> callback) {
    LoadFullScreen<AppOpenAd>(AdFormat::AppOpen, _config.admob.appOpen, adUnitId, std::move(callback));
}

void MobileAdsClient::LoadInterstitialAd(const std::string& adUnitId, const AdRequest&,
                                         TypedLoadCallback<InterstitialAd> callback) {
    LoadFullScreen<InterstitialAd>(AdFormat::Interstitial, _config.admob.interstitial, adUnitId, std::move(callback));
}

void MobileAdsClient::LoadRewardedAd(const std::string& adUnitId, const AdRequest&,
                                     TypedLoadCallback<RewardedAd> callback) {
    LoadFullScreen<RewardedAd>(AdFormat::Rewarded, _config.admob.rewarded, adUnitId, std::move(callback));
}

std::shared_ptr<BannerView> MobileAdsClient::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                              AdPosition position) {
    auto view = std::make_shared<BannerView>(_hub, *this, adUnitId, size, position);
    // The list holds weak pointers, so the caller owns the view. Entries of views that are gone
    // are cleared out whenever a new one is made.
    _bannerViews.erase(std::remove_if(_bannerViews.begin(), _bannerViews.end(),
                                      [](const std::weak_ptr<BannerView>& v) { return v.expired(); }),
                       _bannerViews.end());
    _bannerViews.push_back(view);
    return view;
}

void MobileAdsClient::RefreshBanners() {
    // Goes through LoadAd, so a refresh is logged and counted like a load the program asked for,
    // and can fail like one.
    for (auto& weak : _bannerViews)
        if (auto view = weak.lock())
            if (view->IsLoaded() && !view->IsDestroyed()) view->LoadAd(AdRequest{});
}

void MobileAdsClient::RequestConsentInfoUpdate(const ConsentRequestParameters&, FormCallback onUpdated) {
    std::optional<FormError> error;
    if (_config.admob.consent.updateError) error = FormError{1, *_config.admob.consent.updateError};
    _hub->Schedule(0, [error, onUpdated = std::move(onUpdated)] {
        if (onUpdated) onUpdated(error);
    });
}

void MobileAdsClient::LoadAndShowConsentFormIfRequired(FormCallback onDismissed) {
    bool required;
    {
        std::lock_guard lock(_mutex);
        // Consent given once through this client counts as not required, so a second call answers
        // without a form.
        required = _config.admob.consent.formRequired && !_consentGiven;
    }
    if (!required) {
        std::optional<FormError> error;
        if (_config.admob.consent.formError) error = FormError{2, *_config.admob.consent.formError};
        _hub->Schedule(0, [error, onDismissed = std::move(onDismissed)] {
            if (onDismissed) onDismissed(error);
        });
        return;
    }
    // The form is interface: it is built on the main thread.
    if (_world.IsMainThread())
        ShowConsentForm(std::move(onDismissed));
    else
        _hub->PostToMainAfterDelivery([this, onDismissed = std::move(onDismissed)]() mutable {
            // Runs on the main thread after a delivery, since the caller here is on another
            // thread.
            ShowConsentForm(std::move(onDismissed));
        });
}

void MobileAdsClient::ShowConsentForm(FormCallback onDismissed) {
    Engine::Handle<Engine::GameObject> form;
    // The dismissal callback is needed before the form exists, so it reaches the form through this
    // shared holder, which is filled once the build returns.
    auto formHolder = std::make_shared<Engine::Handle<Engine::GameObject>>();
    Engine::GameObject& built = BuildConsentForm(_world, [this, formHolder, onDismissed = std::move(onDismissed)] {
        if (Engine::GameObject* object = formHolder->Get()) _world.Destroy(*object);
        {
            // The lock covers only the flag and is released before the answer is scheduled.
            std::lock_guard lock(_mutex);
            _consentGiven = true;
        }
        std::optional<FormError> error;
        if (_config.admob.consent.formError) error = FormError{2, *_config.admob.consent.formError};
        // Queued instead of called directly, so the program's callback does not run inside the
        // form's own handler.
        _hub->Schedule(0, [error, onDismissed] {
            if (onDismissed) onDismissed(error);
        });
    });
    *formHolder = &built;
}

void MobileAdsClient::OnApplicationPauseChanged(bool paused) {
    AppState state = paused ? AppState::Background : AppState::Foreground;
    // The state is captured by value, so each change is reported as it was, even if another
    // follows before delivery.
    _hub->Schedule(0, [this, state] { _appStateChanged.Emit(state); });
}

void MobileAdsClient::RunPhase(Engine::FramePhase phase) {
    if (phase != Engine::FramePhase::PostLateUpdate) return;
    // Delivery comes before the banner pass, so a banner whose load is answered now appears in
    // this same frame.
    _hub->DeliverDue();
    for (auto& weak : _bannerViews)
        if (auto view = weak.lock()) view->SyncCreative();
}

}  // namespace Platform
