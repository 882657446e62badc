#pragma once

#include "ads/admob/admob_full_screen_ad.h"
#include "ads/full_screen_adapter.h"
#include "ads/i_app_open_ad.h"

namespace Assets::Scripts::AD::Admob {

// The first network's app-open adapter: Watched when the user closes the
// advertisement, Error when it fails to show, NotReady at once when nothing
// is loaded.
class AppOpenAdController
    : public ::Scripts::AD::FullScreenAdapter<::Scripts::AD::Admob::AdmobFullScreenAd, AdsInterfaces::IAppOpenAd> {
public:
    AppOpenAdController(std::string adId, ::Scripts::AD::Admob::AdmobController& admobController);

protected:
    void RequestLoad(Platform::MobileAdsClient& client, const std::string& adId, LoadAnswer answer) override;
    void Present(Platform::FullScreenAd& ad) override;
    std::vector<Engine::Connection> SubscribeNotifications(const std::shared_ptr<Platform::FullScreenAd>& ad) override;
};

}  // namespace Assets::Scripts::AD::Admob
