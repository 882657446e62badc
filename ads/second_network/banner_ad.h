#pragma once

#include <memory>
#include <string>

#include "ads/i_banner_ad.h"
#include "engine/core/signal.h"

namespace Platform {
class QuarloAdsClient;
}

namespace Scripts::AD::QuarloAds {

// The second network's banner at the bottom centre of the screen. It raises
// OnLoadedEvent once in its life, on its first successful load; a failed
// load is logged and never retried. Hide() keeps the banner, so a later
// Show() needs no new load. Main thread only; own it by a std::shared_ptr
// (the load callbacks hold it weakly).
class BannerAd : public AdsInterfaces::IBannerAd, public std::enable_shared_from_this<BannerAd> {
public:
    static constexpr const char* PlacementId = "Banner_Android";

    explicit BannerAd(Platform::QuarloAdsClient& client);

    Engine::Sink<IBannerAd&> OnLoadedEvent() override { return _onLoadedEvent; }
    void Show() override;
    void Hide() override;

    // Asks the client for the banner once it is initialised; before that it does nothing.
    void LoadAd();

    bool IsBannerLoaded() const { return _isLoaded; }

private:
    void OnLoaded();
    void OnFailedToLoad(const std::string& message);

    Platform::QuarloAdsClient& _client;
    bool _isLoaded = false;
    Engine::Signal<IBannerAd&> _onLoadedEvent;
};

}  // namespace Scripts::AD::QuarloAds
