#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/world.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_banner_view.h"
#include "platform/mobile_ads_full_screen_ad.h"
#include "platform/mobile_ads_types.h"

namespace Platform {

class MobileAdsHub;
class NativeAd;

// The first ad network's client, a sandbox that behaves as the `admob`
// section of the ads sandbox file says. One per world:
// world.System<MobileAdsClient>().
//
// Threads: calls may come from any thread unless marked "main thread". Every
// answer and notification is delivered on the client's own thread, once per
// frame after the frame's late updates, in order of due time; the main
// thread waits for them to finish before the frame goes on. Latencies count
// the engine's real clock (a latency of 0 answers in the same frame when the
// request comes before that point, else in the next). Work handed to
// RunOnNextFrame runs on the main thread at the next frame's start.
class MobileAdsClient : public Engine::FrameSystem {
public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)>;
    template <class TAd>
    using TypedLoadCallback = std::function<void(std::shared_ptr<TAd>, std::optional<LoadAdError>)>;
    using FormCallback = std::function<void(std::optional<FormError>)>;

    explicit MobileAdsClient(Engine::World& world);
    ~MobileAdsClient() override;

    // Main thread, before the client is used (made after the world's
    // AdsSandboxFile was loaded, the client starts with its behaviour).
    void SetConfig(AdsSandboxConfig config);
    const AdmobSandboxConfig& Config() const { return _config.admob; }

    // Starts the client; `onReady` fires once it is ready, after the
    // initialisation latency (never when the file says it does not complete).
    void Initialize(std::function<void(const InitializationStatus&)> onReady);

    // Loads one advertisement; the callback gets it, or a load error (no fill
    // is code 3, "No fill").
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request, TypedLoadCallback<AppOpenAd> callback);
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            TypedLoadCallback<InterstitialAd> callback);
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request, TypedLoadCallback<RewardedAd> callback);
    // One native advertisement, as `admob.native` says (AdLoader uses it;
    // defined in mobile_ads_native_loader.cpp).
    using NativeLoadCallback = std::function<void(std::shared_ptr<NativeAd>, std::optional<LoadAdError>)>;
    void LoadNativeAd(const std::string& adUnitId, const AdRequest& request, NativeLoadCallback callback);

    // Main thread. A banner view; it loads nothing until its LoadAd().
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position);

    // The consent part. The update answers with an error or none; the form
    // step shows the consent form when one is required and answers once the
    // form is dismissed, or at once when none is needed.
    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, FormCallback onUpdated);
    void LoadAndShowConsentFormIfRequired(FormCallback onDismissed);

    // The application going to the background or returning to the
    // foreground, reported on the client thread.
    Engine::Sink<AppState> AppStateChanged() { return _appStateChanged; }

    // Runs the action on the main thread at the next frame.
    void RunOnNextFrame(std::function<void()> action);

    // What was asked of the client, in order; for tests and the log of a run.
    // Only the latest requests are kept: at least REQUEST_LOG_LIMIT of them
    // and fewer than twice as many.
    static constexpr size_t REQUEST_LOG_LIMIT = 1000;
    struct Request {
        AdFormat format;
        std::string adUnitId;
        double time;  // the real clock when it was asked
    };
    std::vector<Request> Requests() const;
    std::vector<Request> Requests(AdFormat format) const;
    // The network refreshes every banner view that has loaded (tests).
    void RefreshBanners();

    MobileAdsHub& Hub() { return *_hub; }
    void RunPhase(Engine::FramePhase phase) override;

private:
    friend class BannerView;
    // The answer to the next load of the format: none for a fill.
    std::optional<LoadAdError> NextLoadOutcome(AdFormat format, SandboxLoad load, int failFirst, int errorCode,
                                               const std::string& errorMessage);
    std::optional<LoadAdError> NextBannerOutcome(const std::string& adUnitId);
    template <class TAd>
    void LoadFullScreen(AdFormat format, const AdmobFullScreenConfig& config, const std::string& adUnitId,
                        TypedLoadCallback<TAd> callback);
    void OnApplicationPauseChanged(bool paused);
    void Record(AdFormat format, const std::string& adUnitId);
    void ShowConsentForm(FormCallback onDismissed);

    Engine::World& _world;
    AdsSandboxConfig _config;
    std::shared_ptr<MobileAdsHub> _hub;
    Engine::Signal<AppState> _appStateChanged;
    Engine::Connection _pauseSubscription;

    mutable std::mutex _mutex;  // the counters and the request log
    std::map<AdFormat, int> _loadCounts;
    std::vector<Request> _requests;
    bool _consentGiven = false;

    std::vector<std::weak_ptr<BannerView>> _bannerViews;  // main thread
};

}  // namespace Platform
