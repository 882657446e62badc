#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_types.h"

namespace Platform {

class MobileAdsHub;

// A loaded full-screen advertisement of the first network's sandbox client.
// It can be shown once. Its notifications come on the client thread; once it
// is destroyed it raises nothing more, while a creative already on screen
// stays until it is closed.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::shared_ptr<MobileAdsHub> hub, AdFormat format, std::string adUnitId,
                 AdmobFullScreenConfig config);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat Format() const { return _format; }
    const std::string& AdUnitId() const { return _adUnitId; }
    // Any thread: not shown yet and not destroyed.
    bool CanShowAd() const { return !_shown && !_destroyed; }
    bool IsDestroyed() const { return _destroyed; }
    // Any thread.
    void Destroy();

    // The user closed the creative (the close button or its auto-close).
    Engine::Sink<> OnAdFullScreenContentClosed() { return _closed; }
    // The creative failed to show, with the display error.
    Engine::Sink<const AdError&> OnAdFullScreenContentFailed() { return _failed; }

protected:
    // Main thread. Shows the creative on top of everything, or schedules the
    // display failure; `onReward` (rewarded only) fires on the client thread
    // when the reward is earned.
    void Present(std::function<void(const Reward&)> onReward);

private:
    struct Presentation;
    void RaiseClosed();
    void RaiseFailed(const AdError& error);

    std::shared_ptr<MobileAdsHub> _hub;
    const AdFormat _format;
    const std::string _adUnitId;
    const AdmobFullScreenConfig _config;
    std::atomic<bool> _shown{false};
    std::atomic<bool> _destroyed{false};
    Engine::Signal<> _closed;
    Engine::Signal<const AdError&> _failed;
};

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // Main thread.
    void Show() { Present({}); }
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // Main thread.
    void Show() { Present({}); }
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // Main thread. `onUserEarnedReward` fires on the client thread.
    void Show(std::function<void(const Reward&)> onUserEarnedReward) { Present(std::move(onUserEarnedReward)); }
};

}  // namespace Platform
