/*
 * Carries a banner from load request to screen in two steps. LoadAd settles the outcome and
 * schedules its delivery, which only sets flags and raises events; SyncCreative later reads those
 * flags on the main thread and builds, toggles or destroys the object.
 */
#include "platform/mobile_ads_banner_view.h"

#include "engine/core/world.h"
#include "platform/mobile_ads_client.h"
#include "platform/mobile_ads_hub.h"
#include "platform/sandbox_creative.h"

namespace Platform {

BannerView::BannerView(std::shared_ptr<MobileAdsHub> hub, MobileAdsClient& client, std::string adUnitId,
                       AdSize size, AdPosition position)
    : _hub(std::move(hub)), _client(&client), _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&) {
    if (_destroyed) return;
    std::optional<LoadAdError> error = _client->NextBannerOutcome(_adUnitId);
    // A pending answer does not keep the view alive; if the view is gone by then, the answer is
    // dropped.
    std::weak_ptr<BannerView> weak = weak_from_this();
    _hub->Schedule(_client->Config().banner.latency, [weak, error] {
        auto self = weak.lock();
        if (!self || self->_destroyed) return;
        if (error) {
            self->_failedEvent.Emit(*error);
        } else {
            // Set before the event, so handlers already see IsLoaded(). A failed refresh leaves it
            // set, and the earlier creative stays.
            self->_loaded = true;
            self->_loadedEvent.Emit();
        }
    });
}

void BannerView::Destroy() {
    _destroyed = true;
    _loadedEvent.DisconnectAll();
    _failedEvent.DisconnectAll();
}

bool BannerView::IsOnScreen() const {
    Engine::GameObject* creative = _creative.Get();
    return creative && creative->ActiveInHierarchy();
}

void BannerView::SyncCreative() {
    bool wanted = _loaded && _visible && !_destroyed;
    Engine::GameObject* creative = _creative.Get();
    if (_destroyed) {
        if (creative) _hub->GetWorld().Destroy(*creative);
        _creative = nullptr;
        return;
    }
    // Built when first wanted; hiding later only deactivates it.
    if (wanted && !creative) {
        creative = &BuildBannerCreative(_hub->GetWorld(), "admob");
        _creative = creative;
    }
    if (creative && creative->ActiveInHierarchy() != wanted) creative->SetActive(wanted);
}

}  // namespace Platform
