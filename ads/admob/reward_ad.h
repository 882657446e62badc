#pragma once

#include "ads/admob/admob_full_screen_ad.h"
#include "ads/full_screen_adapter.h"
#include "ads/i_reward_ad.h"

namespace Scripts::AD::Admob {

// The first network's rewarded adapter: Watched as soon as the reward is
// earned (the advertisement may still be on screen), Error when it fails to
// show, NotReady at once when nothing is loaded, and NotWatched when the user
// closes it before the reward (so the caller always gets its one result).
class RewardAd : public FullScreenAdapter<AdmobFullScreenAd, Assets::Scripts::AD::AdsInterfaces::IRewardAd> {
public:
    RewardAd(std::string adId, AdmobController& admobController);

protected:
    void RequestLoad(Platform::MobileAdsClient& client, const std::string& adId, LoadAnswer answer) override;
    void Present(Platform::FullScreenAd& ad) override;
    std::vector<Engine::Connection> SubscribeNotifications(const std::shared_ptr<Platform::FullScreenAd>& ad) override;
};

}  // namespace Scripts::AD::Admob
