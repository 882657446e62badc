/*
 * Pairs loaded native advertisements with the blocks waiting for them. A new block leads to
 * SetFreeFillToFreeContainer, which fills at most one block and ends in LoadAd; a successful
 * answer queues its ad and runs the same step on the next frame, so the cycle feeds itself until a
 * guard in LoadAd stops it. The client's answers change only the shared state and leave the
 * controller itself to the main thread.
 */
#include "ads/native/native_ad_controller.h"

#include "ads/native/native_components_container.h"
#include "engine/io/log.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_client.h"
#include "platform/mobile_ads_native_ad.h"
#include "platform/mobile_ads_native_loader.h"

namespace Scripts::AD::Admob {

NativeAdController::NativeAdController(std::string adId, AdmobController& admobController)
    : _adId(std::move(adId)), _admobController(admobController) {}

NativeAdController::~NativeAdController() = default;

AdmobController::NativeAdControllerFactory NativeAdController::Factory() {
    return [](const std::string& adId, AdmobController& owner) -> std::unique_ptr<NativeAdSlot> {
        return std::make_unique<NativeAdController>(adId, owner);
    };
}

bool NativeAdController::HasFreeLoadedNativeAd() const { return FreeLoadedNativeCount() > 0; }

size_t NativeAdController::FreeLoadedNativeCount() const {
    std::lock_guard lock(_shared->queueMutex);
    return _shared->freeLoadedNative.size();
}

size_t NativeAdController::FreeContainerCount() const { return _freeContainers.size(); }
bool NativeAdController::IsLoading() const { return _shared->isLoading; }
bool NativeAdController::IsRecieveNoFill() const { return _shared->isRecieveNoFill; }
int NativeAdController::RetryAttempt() const { return _shared->retryDelayer.RetryAttempt(); }

void NativeAdController::AddFreeContainer(NativeComponentsContainer& container) {
    _freeContainers.emplace_back(&container);
    SetFreeFillToFreeContainer();
}

// The second test also drops blocks already destroyed, wherever they stand in the list.
void NativeAdController::RemoveFreeContainer(NativeComponentsContainer& container) {
    _freeContainers.remove_if([&container](const Engine::Handle<NativeComponentsContainer>& handle) {
        return handle.Get() == &container || !handle;
    });
}

void NativeAdController::LoadAd() {
    if (_adId.empty()) return;
    if (!_admobController.IsInitialized()) return;
    // With a pool size of 2, one queued ad still allows a request and two do not; a size of 0
    // stops loading altogether.
    if (static_cast<long long>(FreeLoadedNativeCount()) >= _admobController.Parameters.NativePoolSize()) return;
    if (_shared->isLoading) return;
    if (_shared->isRecieveNoFill) return;

    // Both are set before the loader starts, because its answer clears the flag and reads the
    // number. Raising the number is also what makes a waiting retry give up.
    _shared->isLoading = true;
    ++_shared->requestCount;
    Platform::MobileAdsClient* client = &_admobController.Client();
    std::weak_ptr<Shared> shared = _shared;
    NativeAdController* self = this;
    std::shared_ptr<Platform::AdLoader> loader = Platform::AdLoader::ForNativeAd(*client, _adId);
    // Nothing is loading at this point, so the handlers dropped belong to a request already
    // answered.
    _loaderConnections.clear();
    _loaderConnections.push_back(loader->OnNativeAdLoaded().Connect(
        [shared, self, client](Platform::AdLoader&, const Platform::NativeAdEventArgs& args) {
            OnLoaded(shared, self, client, args);
        }));
    _loaderConnections.push_back(loader->OnAdFailedToLoad().Connect(
        [shared, self, client](Platform::AdLoader&, const Platform::AdFailedToLoadEventArgs& args) {
            OnFailedToLoad(shared, self, client, args);
        }));
    loader->LoadAd(Platform::AdRequest{});
}

void NativeAdController::OnLoaded(const std::weak_ptr<Shared>& weak, NativeAdController* self,
                                  Platform::MobileAdsClient* client, const Platform::NativeAdEventArgs& args) {
    auto shared = weak.lock();
    if (!shared) return;
    shared->isLoading = false;
    shared->retryDelayer.Reset();
    {
        std::lock_guard lock(shared->queueMutex);
        shared->freeLoadedNative.push_back(args.nativeAd);
    }
    // The controller lives and dies on the main thread, where this runs.
    client->RunOnNextFrame([weak, self] {
        // `self` is a bare pointer, so the weak pointer is tested before it is used.
        if (!weak.expired()) self->SetFreeFillToFreeContainer();
    });
}

void NativeAdController::OnFailedToLoad(const std::weak_ptr<Shared>& weak, NativeAdController* self,
                                        Platform::MobileAdsClient* client,
                                        const Platform::AdFailedToLoadEventArgs& args) {
    auto shared = weak.lock();
    if (!shared) return;
    // This request's number, read before a new one can start.
    uint64_t request = shared->requestCount.load();
    shared->isLoading = false;
    Engine::Log::Info(LOAD_ERROR_TEXT + args.loadAdError.message);
    if (args.loadAdError.code == Platform::AdsSandboxConfig::ADMOB_NO_FILL_CODE) {
        // Only requests stop: ads already queued still go to blocks.
        shared->isRecieveNoFill = true;
        return;
    }
    // A block made during the wait may start a request (nothing is loading);
    // that request replaces this retry, so there is never a second chain.
    Assets::Scripts::AD::RunAfter(shared->retryDelayer.Wait(), [weak, self, client, request] {
        client->RunOnNextFrame([weak, self, request] {
            auto alive = weak.lock();
            // If request 4 failed and a new block started request 5 during the wait, the count is
            // 5, not 4, and this retry ends.
            if (!alive || alive->requestCount.load() != request) return;
            self->LoadAd();
        });
    });
}

void NativeAdController::SetFreeFillToFreeContainer() {
    // Blocks destroyed without leaving the list are skipped.
    while (!_freeContainers.empty() && !_freeContainers.back()) _freeContainers.pop_back();
    // The check and the removal below take the lock separately; that is enough because ads are
    // removed only here, on the main thread, while the client thread only adds. With blocks A then
    // B waiting and ads 1 then 2 queued, this step gives ad 1 to B and leaves A waiting.
    if (!_freeContainers.empty() && HasFreeLoadedNativeAd()) {
        Engine::Handle<NativeComponentsContainer> container = _freeContainers.back();
        // The block leaves the list before it is filled, so it no longer counts as waiting while
        // SetFill runs.
        _freeContainers.pop_back();
        std::shared_ptr<Platform::NativeAd> ad;
        {
            std::lock_guard lock(_shared->queueMutex);
            ad = std::move(_shared->freeLoadedNative.front());
            _shared->freeLoadedNative.pop_front();
        }
        // Called after the lock is released: the mutex is not recursive, and the client thread
        // need not wait for the filling to queue an ad.
        container->SetFill(std::move(ad));
    }
    // Refills the pool, also after a load that found no block waiting: the
    // pool fills one ad at a time up to its size.
    LoadAd();
}

}  // namespace Scripts::AD::Admob
