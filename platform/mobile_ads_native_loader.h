#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "platform/mobile_ads_types.h"

namespace Platform {

class MobileAdsClient;
class NativeAd;

struct NativeAdEventArgs {
    std::shared_ptr<NativeAd> nativeAd;
};

struct AdFailedToLoadEventArgs {
    LoadAdError loadAdError;
};

// The first network's ad loader for native advertisements: built for one ad
// unit id, it raises its loaded or failed-to-load notification once per
// LoadAd, on the client thread (a load asks for one advertisement). The
// pending answer keeps the loader alive, so a caller may drop it once it has
// connected, keeping only the connections.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
public:
    // Any thread.
    static std::shared_ptr<AdLoader> ForNativeAd(MobileAdsClient& client, std::string adUnitId);

    AdLoader(MobileAdsClient& client, std::string adUnitId) : _client(client), _adUnitId(std::move(adUnitId)) {}
    AdLoader(const AdLoader&) = delete;
    AdLoader& operator=(const AdLoader&) = delete;

    const std::string& AdUnitId() const { return _adUnitId; }
    Engine::Sink<AdLoader&, const NativeAdEventArgs&> OnNativeAdLoaded() { return _loaded; }
    Engine::Sink<AdLoader&, const AdFailedToLoadEventArgs&> OnAdFailedToLoad() { return _failed; }

    // Any thread. Starts one load.
    void LoadAd(const AdRequest& request);

private:
    MobileAdsClient& _client;
    const std::string _adUnitId;
    Engine::Signal<AdLoader&, const NativeAdEventArgs&> _loaded;
    Engine::Signal<AdLoader&, const AdFailedToLoadEventArgs&> _failed;
};

}  // namespace Platform
