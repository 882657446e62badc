#pragma once

#include "ads/ads_result.h"

namespace Assets::Scripts::AD::AdsInterfaces {

// A network's adapter for a rewarded advertisement. Guarantees the waterfalls rely
// on: IsLoaded() is true only when ShowAd would show an advertisement now;
// ShowAd delivers exactly one result to the callback it was given, on the
// main thread (NotReady before it returns when nothing is loaded). Each
// adapter loads by itself; nobody else needs to call LoadAd().
class IRewardAd {
public:
    virtual ~IRewardAd() = default;
    virtual void ShowAd(::Scripts::AD::AdsCallback callback) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void LoadAd() = 0;
};

}  // namespace Assets::Scripts::AD::AdsInterfaces
