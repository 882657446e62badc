/*
 * Binds the shared full-screen adapter to rewarded ads, whose result can come from three places:
 * the reward handler given to Show, the display failure event and the close event. Each queues its
 * result together with a weak pointer to the ad it belongs to. The subscriptions alone cannot
 * yield Watched; that comes from the handler Present installs.
 */
#include "ads/admob/reward_ad.h"

#include "platform/mobile_ads_client.h"

namespace Scripts::AD::Admob {

RewardAd::RewardAd(std::string adId, AdmobController& admobController)
    : FullScreenAdapter(std::move(adId), admobController, "Admob reward ad LoadAdError message is ") {}

void RewardAd::RequestLoad(Platform::MobileAdsClient& client, const std::string& adId, LoadAnswer answer) {
    client.LoadRewardedAd(adId, Platform::AdRequest{},
                          [answer = std::move(answer)](std::shared_ptr<Platform::RewardedAd> ad,
                                                       std::optional<Platform::LoadAdError> error) {
                              answer(std::move(ad), std::move(error));
                          });
}

void RewardAd::Present(Platform::FullScreenAd& ad) {
    // HandleUserEarnedReward: the result does not wait for the close.
    std::weak_ptr<Platform::FullScreenAd> weakAd = ad.weak_from_this();
    // The reward may arrive after the adapter is gone; the handler then fails to lock this pointer
    // and does nothing.
    auto weak = Weak();
    static_cast<Platform::RewardedAd&>(ad).Show([weak, weakAd](const Platform::Reward&) {
        if (auto self = weak.lock()) static_cast<RewardAd&>(*self).QueueResult(weakAd, AdsResult::Watched);
    });
}

std::vector<Engine::Connection> RewardAd::SubscribeNotifications(const std::shared_ptr<Platform::FullScreenAd>& ad) {
    std::weak_ptr<Platform::FullScreenAd> weakAd = ad;
    auto weak = Weak();
    std::vector<Engine::Connection> connections;
    connections.push_back(ad->OnAdFullScreenContentFailed().Connect([weak, weakAd](const Platform::AdError&) {
        if (auto self = weak.lock()) static_cast<RewardAd&>(*self).QueueResult(weakAd, AdsResult::Error);
    }));
    // Closed before the reward: the caller hears NotWatched. After an earned
    // reward the show has ended already and the close changes nothing.
    connections.push_back(ad->OnAdFullScreenContentClosed().Connect([weak, weakAd] {
        // An early close queues NotWatched alone; a full view queues Watched from Present and then
        // NotWatched here, so the first result has to win.
        if (auto self = weak.lock()) static_cast<RewardAd&>(*self).QueueResult(weakAd, AdsResult::NotWatched);
    }));
    return connections;
}

}  // namespace Scripts::AD::Admob
