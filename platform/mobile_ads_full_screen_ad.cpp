/*
 * Shows one sandbox creative and reports how it ended. Present runs on the main thread: it
 * refuses, schedules the display failure, or builds the creative and queues the reward and the
 * automatic close on the hub, which runs them later on the client thread. The button, the reward
 * and the automatic close share one Presentation, whose closed flag decides which of them still
 * acts. Queued work holds the ad weakly and checks _destroyed before it raises anything.
 */
#include "platform/mobile_ads_full_screen_ad.h"

#include "engine/core/world.h"
#include "platform/mobile_ads_hub.h"
#include "platform/sandbox_creative.h"

namespace Platform {

// One showing of the creative: closes once, by its button or by itself.
struct FullScreenAd::Presentation {
    std::atomic<bool> closed{false};
    Engine::Handle<Engine::GameObject> creative;
    Engine::Handle<RewardCountdown> countdown;
};

FullScreenAd::FullScreenAd(std::shared_ptr<MobileAdsHub> hub, AdFormat format, std::string adUnitId,
                           AdmobFullScreenConfig config)
    : _hub(std::move(hub)), _format(format), _adUnitId(std::move(adUnitId)), _config(std::move(config)) {}

void FullScreenAd::Destroy() {
    // Raised first, so that an answer already queued finds the flag set and emits nothing.
    _destroyed = true;
    _closed.DisconnectAll();
    _failed.DisconnectAll();
}

void FullScreenAd::RaiseClosed() {
    if (!_destroyed) _closed.Emit();
}

void FullScreenAd::RaiseFailed(const AdError& error) {
    if (!_destroyed) _failed.Emit(error);
}

void FullScreenAd::Present(std::function<void(const Reward&)> onReward) {
    if (!CanShowAd()) {
        AdError error{1, _destroyed ? "The ad has been destroyed" : "The ad has already been shown"};
        std::weak_ptr<FullScreenAd> weak = weak_from_this();
        // Even a refusal arrives through the hub, so the caller does not hear of it from inside
        // Present.
        _hub->Schedule(0, [weak, error] {
            if (auto self = weak.lock()) self->RaiseFailed(error);
        });
        return;
    }
    // Set before the outcome is known: a show staged to fail uses up the ad too, and a second call
    // gets error 1.
    _shown = true;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    std::shared_ptr<MobileAdsHub> hub = _hub;

    if (_config.show == SandboxShow::Fail) {
        AdError error{0, _config.displayError};
        hub->Schedule(0, [weak, error] {
            if (auto self = weak.lock()) self->RaiseFailed(error);
        });
        return;
    }

    auto presentation = std::make_shared<Presentation>();
    Engine::World& world = hub->GetWorld();
    double now = hub->Now();
    bool hasReward = _format == AdFormat::Rewarded && _config.reward;

    // Closing on the main thread: the creative goes now, the notification
    // follows on the client thread.
    auto close = [weak, hub, presentation] {
        // The exchange lets one closer through: a second press, or a press after the automatic
        // close, ends here and notifies nobody twice.
        if (presentation->closed.exchange(true)) return;
        if (Engine::GameObject* creative = presentation->creative.Get()) hub->GetWorld().Destroy(*creative);
        hub->Schedule(0, [weak] {
            if (auto self = weak.lock()) self->RaiseClosed();
        });
    };

    FullScreenCreativeOptions options;
    options.format = _format;
    // Matches the due time of the reward answer below: shown at frame time 10 with rewardAfter 5,
    // both are 15.
    options.rewardDue = now + _config.rewardAfter;
    options.hasReward = hasReward;
    options.onClose = close;
    Engine::GameObject& creative = BuildFullScreenCreative(world, options);
    presentation->creative = &creative;
    presentation->countdown = creative.GetComponent<RewardCountdown>();

    if (hasReward) {
        // Queued before the automatic close: when both are due at the same moment, the lower
        // sequence number runs first and the reward is still earned.
        hub->Schedule(_config.rewardAfter, [weak, hub, presentation, onReward = std::move(onReward)] {
            if (presentation->closed) return;  // closed before it was earned
            auto self = weak.lock();
            if (!self || self->_destroyed) return;
            // The countdown is touched on the main thread, so its mark waits for the end of the
            // delivery. It is posted before the callback runs, so an exception there does not lose
            // it.
            hub->PostToMainAfterDelivery([presentation] {
                if (RewardCountdown* countdown = presentation->countdown.Get()) countdown->MarkGranted();
            });
            if (onReward) onReward(Reward{});
        });
    }
    if (_config.autoClose) {
        // Runs on the client thread when due: the notification goes out there,
        // the creative is taken down on the main thread right after.
        hub->Schedule(*_config.autoClose, [weak, hub, presentation] {
            if (presentation->closed.exchange(true)) return;
            hub->PostToMainAfterDelivery([hub, presentation] {
                if (Engine::GameObject* creative = presentation->creative.Get()) hub->GetWorld().Destroy(*creative);
            });
            if (auto self = weak.lock()) self->RaiseClosed();
        });
    }
}

}  // namespace Platform
