#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "platform/ads_sandbox_config.h"
#include "platform/quarlo_ads_types.h"

namespace Engine {
class GameObject;
}

namespace Platform {

// The second ad network's client, a sandbox that behaves as the `quarlo`
// section of the ads sandbox file says. One per world:
// world.System<QuarloAdsClient>().
//
// Main thread only: every call comes from the main thread and every answer
// (listener notification, banner callback) is delivered there, once per
// frame after the frame's late updates, in order of due time and then of
// asking. Latencies count the engine's real clock; a latency of 0 answers in
// the same frame when asked before that point, else in the next.
//
// Listeners are held weakly: one that has gone by the time its answer is due
// is told nothing. A shown creative stays until it closes either way.
//
// The placements are those the network's dashboard has for the application:
// "Interstitial_Android" (interstitial), "Rewarded_Android" (rewarded),
// "Banner_Android" (banner). Any other id fails to load with
// "invalid-argument".
class QuarloAdsClient : public Engine::FrameSystem {
public:
    static constexpr const char* INTERSTITIAL_PLACEMENT = "Interstitial_Android";
    static constexpr const char* REWARDED_PLACEMENT = "Rewarded_Android";
    static constexpr const char* BANNER_PLACEMENT = "Banner_Android";

    explicit QuarloAdsClient(Engine::World& world);
    ~QuarloAdsClient() override;
    QuarloAdsClient(const QuarloAdsClient&) = delete;
    QuarloAdsClient& operator=(const QuarloAdsClient&) = delete;

    // Before the client is used (made after the world's AdsSandboxFile was
    // loaded, the client starts with its behaviour).
    void SetConfig(QuarloSandboxConfig config) { _config = std::move(config); }
    const QuarloSandboxConfig& Config() const { return _config; }

    // Starts the client for the game id; the listener hears after the
    // initialisation latency. An empty game id fails with "invalid-argument".
    void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<IQuarloInitializationListener> listener);
    bool IsInitialized() const { return _initialized; }
    bool IsTestMode() const { return _testMode; }
    const std::string& GameId() const { return _gameId; }

    // Loads one advertisement of the placement; a loaded one can be shown once.
    void Load(const std::string& placementId, std::weak_ptr<IQuarloLoadListener> listener);
    // Shows the placement's loaded advertisement over everything; a
    // placement with none, or a show while another creative is on screen,
    // fails with "not-ready" or "already-showing".
    void Show(const std::string& placementId, std::weak_ptr<IQuarloShowListener> listener);

    // The banner: one per client. A loaded banner is on screen after
    // ShowBanner() until HideBanner(); HideBanner(true) destroys it, so that
    // showing it again takes a new load.
    void SetBannerPosition(QuarloBannerPosition position) { _bannerPosition = position; }
    QuarloBannerPosition BannerPosition() const { return _bannerPosition; }
    void LoadBanner(const std::string& placementId, QuarloBannerLoadOptions options);
    void ShowBanner(const std::string& placementId);
    void HideBanner(bool destroy);
    bool IsBannerLoaded() const { return _bannerLoaded; }
    bool IsBannerOnScreen() const;

    // What was asked of the client, in order; for tests and the log of a run.
    // `call` is "initialize", "load", "show", "load_banner", "show_banner",
    // "hide_banner" or "destroy_banner".
    struct Request {
        std::string call;
        std::string placementId;
        double time;  // the real clock when it was asked
    };
    const std::vector<Request>& Requests() const { return _requests; }
    std::vector<Request> Requests(const std::string& call) const;
    // Answers not yet delivered.
    size_t PendingCount() const { return _pending.size(); }

    void RunPhase(Engine::FramePhase phase) override;

private:
    struct Answer {
        double due;
        uint64_t sequence;
        std::function<void()> work;
    };
    struct Presentation;

    void Schedule(double delaySeconds, std::function<void()> work);
    void DeliverDue();
    void Record(const std::string& call, const std::string& placementId);
    const QuarloFullScreenConfig* ConfigOf(const std::string& placementId) const;
    void Present(const std::string& placementId, const QuarloFullScreenConfig& config,
                 std::weak_ptr<IQuarloShowListener> listener);
    void SyncBanner();

    Engine::World& _world;
    QuarloSandboxConfig _config;
    std::shared_ptr<char> _life = std::make_shared<char>();

    bool _initialized = false;
    bool _testMode = false;
    std::string _gameId;
    std::set<std::string> _ready;             // placements with an advertisement ready to show
    std::shared_ptr<Presentation> _showing;   // the creative on screen, if any

    QuarloBannerPosition _bannerPosition = QuarloBannerPosition::BottomCenter;
    std::string _bannerPlacement;
    bool _bannerLoaded = false;
    bool _bannerWanted = false;
    uint64_t _bannerGeneration = 0;  // a destroy drops the answers of earlier loads
    Engine::Handle<Engine::GameObject> _bannerCreative;

    std::vector<Answer> _pending;
    uint64_t _nextSequence = 0;
    std::vector<Request> _requests;
};

}  // namespace Platform
