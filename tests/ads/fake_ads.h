#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/i_app_open_ad.h"
#include "ads/i_banner_ad.h"
#include "ads/i_inter_ad.h"
#include "ads/i_reward_ad.h"
#include "engine/core/signal.h"

namespace AdsTestSupport {

using Scripts::AD::AdsCallback;
using Scripts::AD::AdsResult;

// A full-screen adapter written for the tests. Loaded or not; when shown it
// either answers at once with `immediate` or holds the callback until the
// test calls Finish(). Not loaded, it answers NotReady at once, as every
// adapter must. `journal` (shared by several fakes) records what happened.
template <class TContract>
class FakeFullScreenAd : public TContract {
public:
    explicit FakeFullScreenAd(std::string name = "ad", std::vector<std::string>* journal = nullptr)
        : name(std::move(name)), journal(journal) {}

    void ShowAd(AdsCallback callback) override {
        ++showCalls;
        if (!loaded) {
            Note("not ready");
            if (callback) callback(AdsResult::NotReady);
            return;
        }
        Note("shown");
        loaded = reloadAfterShow;
        if (immediate) {
            if (callback) callback(*immediate);
            return;
        }
        _pending = std::move(callback);
    }
    bool IsLoaded() const override { return loaded; }
    void LoadAd() override { ++loadCalls; }

    bool HasPending() const { return static_cast<bool>(_pending); }
    // Delivers the held callback's one result.
    void Finish(AdsResult result) {
        auto callback = std::move(_pending);
        _pending = nullptr;
        if (callback) callback(result);
    }

    std::string name;
    std::vector<std::string>* journal;
    bool loaded = true;
    bool reloadAfterShow = true;
    std::optional<AdsResult> immediate;  // none: hold until Finish()
    int showCalls = 0;
    int loadCalls = 0;

private:
    void Note(const std::string& what) {
        if (journal) journal->push_back(name + " " + what);
    }
    AdsCallback _pending;
};

using FakeInterAd = FakeFullScreenAd<Assets::Scripts::AD::AdsInterfaces::IInterAd>;
using FakeRewardAd = FakeFullScreenAd<Assets::Scripts::AD::AdsInterfaces::IRewardAd>;
using FakeAppOpenAd = FakeFullScreenAd<Assets::Scripts::AD::AdsInterfaces::IAppOpenAd>;

// A banner written for the tests: the test raises its load; it records
// whether it is on screen and every Show() and Hide() it received.
class FakeBannerAd : public Scripts::AD::AdsInterfaces::IBannerAd {
public:
    Engine::Sink<IBannerAd&> OnLoadedEvent() override { return _loaded; }
    void Show() override {
        visible = true;
        calls.push_back("show");
    }
    void Hide() override {
        visible = false;
        calls.push_back("hide");
    }

    void RaiseLoaded() { _loaded.Emit(*this); }
    size_t Subscribers() const { return _loaded.Count(); }

    bool visible = false;
    std::vector<std::string> calls;

private:
    Engine::Signal<IBannerAd&> _loaded;
};

}  // namespace AdsTestSupport
