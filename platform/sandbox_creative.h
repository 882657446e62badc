#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "platform/mobile_ads_types.h"

namespace Engine {
class GameObject;
class Text;
class World;
}  // namespace Engine

namespace Platform {

// Marks an object tree as a sandbox network's test creative: which network
// shows it ("admob", "quarlo") and its format ("banner", "interstitial",
// "rewarded", "app_open", "native").
class SandboxCreative : public Engine::Component {
public:
    void Setup(std::string network, std::string format) {
        _network = std::move(network);
        _format = std::move(format);
    }
    const std::string& Network() const { return _network; }
    const std::string& Format() const { return _format; }
    std::string TypeName() const override { return "SandboxCreative"; }

private:
    std::string _network;
    std::string _format;
};

// The canvas over everything else in the window that carries the sandbox
// creatives: made on first use, kept across scene loads.
class SandboxCreativeLayer : public Engine::Component {
public:
    static constexpr int SORTING_ORDER = 30000;
    static Engine::GameObject& Of(Engine::World& world);
    std::string TypeName() const override { return "SandboxCreativeLayer"; }
};

// Counts a rewarded creative down to its reward on the real clock.
class RewardCountdown : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    void Setup(Engine::Text* label, double rewardDue, bool hasReward);
    void MarkGranted();
    std::string TypeName() const override { return "RewardCountdown"; }

protected:
    void Update() override;

private:
    void Refresh();
    Engine::Handle<Engine::Text> _label;
    double _rewardDue = 0;
    bool _hasReward = true;
    bool _granted = false;
};

struct FullScreenCreativeOptions {
    std::string network = "admob";
    AdFormat format = AdFormat::Interstitial;
    // Rewarded: when the reward falls due on the real clock, and whether there is one.
    double rewardDue = 0;
    bool hasReward = true;
    // Called once, on the main thread, when CloseAdButton is tapped; the
    // creative is destroyed at the end of that frame.
    std::function<void()> onClose;
};

// The names of the creatives' roots: "InterstitialAd", "RewardedAd",
// "AppOpenAd", "BannerAd", "NativeAd".
const char* CreativeRootName(AdFormat format);

// Main thread. A full-screen creative over the whole window, with its close
// button in the safe area; it owns the input while it is up (InputOverlay),
// and the back key closes it like the close button.
Engine::GameObject& BuildFullScreenCreative(Engine::World& world, const FullScreenCreativeOptions& options);
// Main thread. A standard banner at the bottom of the safe area, centred.
Engine::GameObject& BuildBannerCreative(Engine::World& world, const std::string& network);
// Main thread. The consent form; `onAgree` runs once when ConsentAgreeButton
// is tapped, and the form is destroyed at the end of that frame. It owns the
// input while it is up; the back key does nothing on it.
Engine::GameObject& BuildConsentForm(Engine::World& world, std::function<void()> onAgree);

}  // namespace Platform
