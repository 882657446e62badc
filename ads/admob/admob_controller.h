#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/admob/admob_keys.h"
#include "ads/admob/admob_parameters.h"

namespace Platform {
class MobileAdsClient;
}
namespace Assets::Scripts::AD::Admob {
class AppOpenAdController;
}

namespace Scripts::AD::Admob {

class BannerAd;
class InterAd;
class RewardAd;

// The native-ad pool's slot in the controller: made fourth, loaded last.
class NativeAdSlot {
public:
    virtual ~NativeAdSlot() = default;
    virtual void LoadAd() = 0;
};

// The first ad network: picks the ad unit ids (the settings' own, or the
// network's published test units in test mode), builds one adapter per
// format, starts the client and, once it is ready, starts every adapter's
// first load. Main thread, except where the client calls back.
class AdmobController {
    // First, so that the adapters and the native-ad factory may use it while
    // the controller is built.
    Platform::MobileAdsClient& _client;

public:
    // Makes the native-ad controller for the native ad unit id; none: no native ads.
    using NativeAdControllerFactory =
        std::function<std::unique_ptr<NativeAdSlot>(const std::string& adId, AdmobController& owner)>;

    AdmobController(Settings::AdmobParameters parameters, bool isTest, Platform::MobileAdsClient& client,
                    NativeAdControllerFactory nativeAdController = {});
    ~AdmobController();
    AdmobController(const AdmobController&) = delete;
    AdmobController& operator=(const AdmobController&) = delete;

    // The settings, kept also in test mode.
    const Settings::AdmobParameters Parameters;
    // The ids in use.
    const AdmobKeys Keys;
    const std::shared_ptr<Admob::BannerAd> BannerAd;
    const std::shared_ptr<Admob::InterAd> InterAd;
    const std::shared_ptr<Admob::RewardAd> RewardAd;
    // Null until the native-ads controller is plugged in.
    const std::unique_ptr<NativeAdSlot> NativeAdController;
    const std::shared_ptr<Assets::Scripts::AD::Admob::AppOpenAdController> AppOpenAd;

    // The client has reported that it is ready. Any thread.
    bool IsInitialized() const { return _isInitialized->load(); }
    // Starts the client; the adapters load at the frame after it is ready.
    void Initialize();

    Platform::MobileAdsClient& Client() const { return _client; }

private:
    void LoadAd();

    std::shared_ptr<std::atomic<bool>> _isInitialized = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<char> _life = std::make_shared<char>();
};

}  // namespace Scripts::AD::Admob
