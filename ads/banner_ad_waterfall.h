#pragma once

#include <list>
#include <memory>
#include <mutex>

#include "ads/i_banner_ad.h"

namespace Scripts::AD {

// The banners of all networks in order of preference. The first banner to
// load becomes the one that Show() and Hide() reach; every banner is shown
// or hidden once at its first load, by the wanted state at that moment.
//
// A banner may report its load on a thread of its network client while
// Show() and Hide() run on the main thread, so the state is kept under a
// lock, held also while a banner is shown or hidden so that the banner on
// screen always matches the last call.
class BannerAdWaterfall {
public:
    using IBannerAd = AdsInterfaces::IBannerAd;

    BannerAdWaterfall();
    ~BannerAdWaterfall();
    BannerAdWaterfall(const BannerAdWaterfall&) = delete;
    BannerAdWaterfall& operator=(const BannerAdWaterfall&) = delete;

    // Appends the banner and listens for its first load.
    void AddLastToWaterfall(std::shared_ptr<IBannerAd> banner);
    void Show();
    void Hide();

    bool IsShow() const;
    IBannerAd* FirstLoadedBanner() const;

private:
    struct Entry {
        std::shared_ptr<IBannerAd> banner;
        Engine::Connection loaded;
        bool listening = false;
    };
    // Shared with the load handlers, which hold it weakly, so that a report
    // arriving while the waterfall is destroyed finds it gone or still whole.
    struct State {
        std::recursive_mutex mutex;
        std::list<Entry> bannerAds;
        IBannerAd* firstLoadedBanner = nullptr;  // owned through bannerAds
        bool isShow = true;
        bool alive = true;
    };

    static void OnLoadedBanner(State& state, IBannerAd& loadedBanner);

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Scripts::AD
