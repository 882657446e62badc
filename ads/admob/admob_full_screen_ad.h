#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ads/admob/request_retry_delayer.h"
#include "ads/ads_result.h"
#include "engine/core/connection.h"
#include "platform/mobile_ads_types.h"

namespace Platform {
class FullScreenAd;
class MobileAdsClient;
}  // namespace Platform

namespace Scripts::AD::Admob {

class AdmobController;

// What the first network's full-screen adapters (app-open, interstitial,
// rewarded) share: one held advertisement, a reload after every show, retries
// after 2, 4, 8, 8 ... seconds, and no more loads after a no-fill answer.
//
// Threads: the client answers loads and raises notifications on its own
// thread; there only the adapter's own fields change (under atomics and a
// lock for the held advertisement), the log line is written and the retry
// wait starts. Every result for a caller and every new load goes to the main
// thread at the next frame.
class AdmobFullScreenAd : public std::enable_shared_from_this<AdmobFullScreenAd> {
public:
    virtual ~AdmobFullScreenAd();
    AdmobFullScreenAd(const AdmobFullScreenAd&) = delete;
    AdmobFullScreenAd& operator=(const AdmobFullScreenAd&) = delete;

protected:
    using LoadAnswer = std::function<void(std::shared_ptr<Platform::FullScreenAd>, std::optional<Platform::AdError>)>;

    AdmobFullScreenAd(std::string adId, AdmobController& admobController, std::string loadErrorText);

    // The contract's operations, main thread.
    bool IsLoadedNow() const;
    void Show(AdsCallback callback);
    void Load();

    // The format's own steps.
    virtual void RequestLoad(Platform::MobileAdsClient& client, const std::string& adId, LoadAnswer answer) = 0;
    virtual void Present(Platform::FullScreenAd& ad) = 0;
    // Client thread: connects to the notifications of a newly loaded ad; the
    // connections are kept as long as the ad is held.
    virtual std::vector<Engine::Connection> SubscribeNotifications(
        const std::shared_ptr<Platform::FullScreenAd>& ad) = 0;

    // From a notification handler (client thread): on the main thread at the
    // next frame, the caller gets `result` and the next load starts, unless
    // `ad` is no longer the one held (its show has ended already).
    void QueueResult(const std::weak_ptr<Platform::FullScreenAd>& ad, AdsResult result);
    // A weak handle to this adapter for handlers.
    std::weak_ptr<AdmobFullScreenAd> Weak() { return weak_from_this(); }

private:
    void AdCallback(std::shared_ptr<Platform::FullScreenAd> ad, std::optional<Platform::AdError> error);
    void OnLoaded(std::shared_ptr<Platform::FullScreenAd> ad);
    void OnFailedToLoad(const Platform::AdError& error);
    void OnAdResult(AdsResult result);
    void FinishShow(const std::weak_ptr<Platform::FullScreenAd>& ad, AdsResult result);
    std::shared_ptr<Platform::FullScreenAd> HeldAd() const;

    Assets::Scripts::AD::RequestRetryDelayer _retryDelayer{3};
    const std::string _adId;
    AdmobController& _admobController;
    mutable std::mutex _adMutex;
    std::shared_ptr<Platform::FullScreenAd> _ad;  // the held advertisement, under _adMutex
    std::vector<Engine::Connection> _adConnections;  // to its notifications, under _adMutex
    AdsCallback _callback;                        // main thread
    std::atomic<bool> _isLoading{false};
    std::atomic<bool> _isRecieveNoFill{false};
    const std::string _loadErrorText;
};

}  // namespace Scripts::AD::Admob
