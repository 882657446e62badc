#pragma once

#include "ads/admob/admob_full_screen_ad.h"
#include "ads/full_screen_adapter.h"
#include "ads/i_inter_ad.h"

namespace Scripts::AD::Admob {

// The first network's interstitial adapter: Watched when the user closes
// the advertisement, Error when it fails to show, NotReady at once when
// nothing is loaded.
class InterAd : public FullScreenAdapter<AdmobFullScreenAd, Assets::Scripts::AD::AdsInterfaces::IInterAd> {
public:
    InterAd(std::string adId, AdmobController& admobController);

protected:
    void RequestLoad(Platform::MobileAdsClient& client, const std::string& adId, LoadAnswer answer) override;
    void Present(Platform::FullScreenAd& ad) override;
    std::vector<Engine::Connection> SubscribeNotifications(const std::shared_ptr<Platform::FullScreenAd>& ad) override;
};

}  // namespace Scripts::AD::Admob
