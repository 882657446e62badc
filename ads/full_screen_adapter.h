#pragma once

#include <utility>

#include "ads/ads_result.h"

namespace Scripts::AD {

// A network's full-screen adapter for one format: `TNetworkAd` holds the
// network's behaviour (its protected Show, IsLoadedNow and Load), `TContract`
// is the format's contract (IAppOpenAd, IInterAd or IRewardAd) that the
// waterfalls call. The same network base serves every format it has, so two
// formats of one network cannot drift apart.
template <class TNetworkAd, class TContract>
class FullScreenAdapter : public TNetworkAd, public TContract {
public:
    void ShowAd(AdsCallback callback) override { this->Show(std::move(callback)); }
    bool IsLoaded() const override { return this->IsLoadedNow(); }
    void LoadAd() override { this->Load(); }

protected:
    using TNetworkAd::TNetworkAd;
};

}  // namespace Scripts::AD
