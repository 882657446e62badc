/*
 * Loads native ads on request and reports the result through the loader's signals. LoadAd passes a
 * callback to LoadNativeAd, which settles the outcome at once and queues the answer on the hub;
 * after the latency the client thread calls back with either an ad or an error.
 */
#include "platform/mobile_ads_native_loader.h"

#include "platform/mobile_ads_client.h"
#include "platform/mobile_ads_hub.h"
#include "platform/mobile_ads_native_ad.h"

namespace Platform {

std::shared_ptr<AdLoader> AdLoader::ForNativeAd(MobileAdsClient& client, std::string adUnitId) {
    return std::make_shared<AdLoader>(client, std::move(adUnitId));
}

void AdLoader::LoadAd(const AdRequest& request) {
    // Captured by the callback, so the loader lives until its answer has come even if the caller
    // lets go of it.
    std::shared_ptr<AdLoader> self = shared_from_this();
    _client.LoadNativeAd(_adUnitId, request, [self](std::shared_ptr<NativeAd> ad, std::optional<LoadAdError> error) {
        if (error)
            self->_failed.Emit(*self, AdFailedToLoadEventArgs{*error});
        else
            self->_loaded.Emit(*self, NativeAdEventArgs{std::move(ad)});
    });
}

// The client's native loads, beside the loader that uses them.
void MobileAdsClient::LoadNativeAd(const std::string& adUnitId, const AdRequest&, NativeLoadCallback callback) {
    Record(AdFormat::Native, adUnitId);
    const AdmobNativeConfig& c = _config.admob.native;
    std::optional<LoadAdError> error = NextLoadOutcome(AdFormat::Native, c.load, c.failFirst, c.errorCode, c.errorMessage);
    int serial;
    {
        // The count is copied under the lock, which is released before the answer is scheduled.
        std::lock_guard lock(_mutex);
        serial = _loadCounts[AdFormat::Native];
    }
    // Copied along with the outcome and the serial, so the answer depends on nothing that changes
    // between the request and its due time.
    AdmobNativeAssetsConfig assets = c.assets;
    _hub->Schedule(c.latency, [adUnitId, error, assets, serial, callback = std::move(callback)] {
        // A request without a callback is still recorded; only its answer is skipped.
        if (!callback) return;
        if (error)
            callback(nullptr, error);
        else
            callback(std::make_shared<NativeAd>(adUnitId, assets, serial), std::nullopt);
    });
}

}  // namespace Platform
