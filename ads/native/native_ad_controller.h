#pragma once

#include <atomic>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ads/admob/admob_controller.h"
#include "ads/admob/request_retry_delayer.h"
#include "engine/core/connection.h"
#include "engine/core/handle.h"

namespace Platform {
class AdLoader;
class NativeAd;
struct NativeAdEventArgs;
struct AdFailedToLoadEventArgs;
}  // namespace Platform

namespace Scripts::AD::Admob {

class NativeComponentsContainer;

// The first network's native advertisements: a pool of loaded ads (at most
// the settings' NativePoolSize, loaded one request at a time) and the list of
// ad blocks that wait for one. Each pairing gives the most recently
// registered block the oldest ad; every step ends with a LoadAd, so the pool
// refills after each pairing and fills up while no block waits. A failed
// load retries after 2, 4, 8, 8 ... seconds; the no-fill answer stops native
// loading for the run. Nothing counts as loading during a retry's wait: a
// block registered meanwhile starts a request at once, which replaces the
// pending retry.
//
// Threads: the client answers on its own thread, where only the loading
// flags, the retry count and the queue change (atomics and a lock); the
// pairing, the filling and every new request run on the main thread at the
// next frame.
class NativeAdController final : public NativeAdSlot {
public:
    static constexpr int MAX_RETRY_ATTEMPT = 3;
    static constexpr const char* LOAD_ERROR_TEXT = "Admob native ad LoadAdError message is ";

    NativeAdController(std::string adId, AdmobController& admobController);
    ~NativeAdController() override;
    NativeAdController(const NativeAdController&) = delete;
    NativeAdController& operator=(const NativeAdController&) = delete;

    // What AdmobController is given to make one.
    static AdmobController::NativeAdControllerFactory Factory();

    // Any thread.
    bool HasFreeLoadedNativeAd() const;
    // Main thread. Appends the block, then runs one pairing step.
    void AddFreeContainer(NativeComponentsContainer& container);
    // Main thread. No effect when the block is not waiting.
    void RemoveFreeContainer(NativeComponentsContainer& container);
    // Main thread. One request when the guards allow it.
    void LoadAd() override;

    const std::string& AdId() const { return _adId; }
    size_t FreeContainerCount() const;
    size_t FreeLoadedNativeCount() const;
    bool IsLoading() const;
    bool IsRecieveNoFill() const;
    int RetryAttempt() const;

private:
    // What the client thread shares with the main thread.
    struct Shared {
        Assets::Scripts::AD::RequestRetryDelayer retryDelayer{MAX_RETRY_ATTEMPT};
        mutable std::mutex queueMutex;
        std::deque<std::shared_ptr<Platform::NativeAd>> freeLoadedNative;  // oldest first, under queueMutex
        std::atomic<bool> isLoading{false};
        std::atomic<bool> isRecieveNoFill{false};
        std::atomic<uint64_t> requestCount{0};  // requests started, so a retry knows it was replaced
    };

    void SetFreeFillToFreeContainer();
    // Client thread.
    static void OnLoaded(const std::weak_ptr<Shared>& shared, NativeAdController* self, Platform::MobileAdsClient* client,
                         const Platform::NativeAdEventArgs& args);
    static void OnFailedToLoad(const std::weak_ptr<Shared>& shared, NativeAdController* self,
                               Platform::MobileAdsClient* client, const Platform::AdFailedToLoadEventArgs& args);

    std::list<Engine::Handle<NativeComponentsContainer>> _freeContainers;  // main thread, in order of registration
    const std::string _adId;
    AdmobController& _admobController;
    // Also the life token of the main-thread steps handed on by the client thread.
    std::shared_ptr<Shared> _shared = std::make_shared<Shared>();
    // To the current request's loader (main thread); they go with the
    // controller or with the next request.
    std::vector<Engine::Connection> _loaderConnections;
};

}  // namespace Scripts::AD::Admob
