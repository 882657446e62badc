#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_types.h"

namespace Engine {
class GameObject;
}

namespace Platform {

class MobileAdsHub;
class MobileAdsClient;

// A banner view of the first network's sandbox client, made by
// MobileAdsClient::CreateBannerView. Loading answers on the client thread.
// A new view is visible once it has loaded (the client's default) until
// Hide(); Show() and Hide() may be called from any thread and take effect on
// screen at the end of the frame. A destroyed view raises nothing more and
// leaves the screen.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::shared_ptr<MobileAdsHub> hub, MobileAdsClient& client, std::string adUnitId, AdSize size,
               AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& AdUnitId() const { return _adUnitId; }
    AdSize Size() const { return _size; }
    AdPosition Position() const { return _position; }

    Engine::Sink<> OnBannerAdLoaded() { return _loadedEvent; }
    Engine::Sink<const LoadAdError&> OnBannerAdLoadFailed() { return _failedEvent; }

    // Any thread. A view that has loaded may load again (a refresh).
    void LoadAd(const AdRequest& request);
    void Show() { _visible = true; }
    void Hide() { _visible = false; }
    void Destroy();

    bool IsLoaded() const { return _loaded; }
    bool IsDestroyed() const { return _destroyed; }
    // On screen now (main thread).
    bool IsOnScreen() const;

    // Main thread, at the end of the client's delivery: brings the creative
    // in line with the view's state.
    void SyncCreative();

private:
    std::shared_ptr<MobileAdsHub> _hub;
    MobileAdsClient* _client;
    const std::string _adUnitId;
    const AdSize _size;
    const AdPosition _position;
    std::atomic<bool> _loaded{false};
    std::atomic<bool> _visible{true};
    std::atomic<bool> _destroyed{false};
    Engine::Signal<> _loadedEvent;
    Engine::Signal<const LoadAdError&> _failedEvent;
    Engine::Handle<Engine::GameObject> _creative;  // main thread only
};

}  // namespace Platform
