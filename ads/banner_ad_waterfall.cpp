#include "ads/banner_ad_waterfall.h"

#include <vector>

namespace Scripts::AD {

BannerAdWaterfall::BannerAdWaterfall() = default;

BannerAdWaterfall::~BannerAdWaterfall() {
    std::vector<Engine::Connection> connections;
    {
        std::lock_guard lock(_state->mutex);
        _state->alive = false;
        for (auto& entry : _state->bannerAds) connections.push_back(std::move(entry.loaded));
    }
    // Outside the lock: a report running on a client thread must be able to
    // take it, find the waterfall gone and return, or this would wait for ever.
    connections.clear();
}

void BannerAdWaterfall::AddLastToWaterfall(std::shared_ptr<IBannerAd> banner) {
    if (!banner) return;
    std::lock_guard lock(_state->mutex);
    Entry& entry = _state->bannerAds.emplace_back();
    entry.banner = banner;
    entry.listening = true;
    std::weak_ptr<State> weak = _state;
    entry.loaded = banner->OnLoadedEvent().Connect([weak](IBannerAd& loaded) {
        if (auto state = weak.lock()) OnLoadedBanner(*state, loaded);
    });
}

void BannerAdWaterfall::OnLoadedBanner(State& state, IBannerAd& loadedBanner) {
    std::lock_guard lock(state.mutex);
    if (!state.alive) return;
    Entry* entry = nullptr;
    for (auto& e : state.bannerAds)
        if (e.banner.get() == &loadedBanner) entry = &e;
    // Each banner is heard once: a report already in flight when we stopped
    // listening is ignored.
    if (!entry || !entry->listening) return;
    entry->listening = false;
    entry->loaded.Disconnect();  // this handler itself: it returns before it goes
    if (!state.firstLoadedBanner) state.firstLoadedBanner = &loadedBanner;
    if (state.isShow)
        loadedBanner.Show();
    else
        loadedBanner.Hide();
}

void BannerAdWaterfall::Show() {
    std::lock_guard lock(_state->mutex);
    _state->isShow = true;
    if (_state->firstLoadedBanner) _state->firstLoadedBanner->Show();
}

void BannerAdWaterfall::Hide() {
    std::lock_guard lock(_state->mutex);
    _state->isShow = false;
    if (_state->firstLoadedBanner) _state->firstLoadedBanner->Hide();
}

bool BannerAdWaterfall::IsShow() const {
    std::lock_guard lock(_state->mutex);
    return _state->isShow;
}

BannerAdWaterfall::IBannerAd* BannerAdWaterfall::FirstLoadedBanner() const {
    std::lock_guard lock(_state->mutex);
    return _state->firstLoadedBanner;
}

}  // namespace Scripts::AD
