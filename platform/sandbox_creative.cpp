#include "platform/sandbox_creative.h"

#include <cmath>
#include <memory>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_overlay.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/sandbox_consent_form.h"

namespace Platform {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

// Density-independent pixels for this screen: a 360-wide phone layout.
float Dp(Engine::World& world) { return std::max(1.0f, static_cast<float>(world.GetScreen().width) / 360.0f); }

RectTransform& Place(GameObject& object, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size,
                     Vector2 position) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::Image& AddImage(GameObject& object, Color color, bool catchesPointer = true) {
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

Engine::Text& AddLabel(Engine::World& world, GameObject& parent, const std::string& name, const std::string& text,
                       int fontSize, Engine::TextAnchor alignment, Color color) {
    GameObject& object = world.CreateObject(name, &parent);
    RectTransform::Of(object).Stretch();
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// A small "Test Ad" badge in the creative's top-left corner.
void AddTestBadge(Engine::World& world, GameObject& parent, float dp, float topInset) {
    GameObject& badge = world.CreateObject("TestAdBadge", &parent);
    Place(badge, {0, 1}, {0, 1}, {0, 1}, {72 * dp, 24 * dp}, {12 * dp, -12 * dp - topInset});
    AddImage(badge, Color::Rgb(255, 196, 0), false);
    AddLabel(world, badge, "TestAdBadgeText", "Test Ad", static_cast<int>(13 * dp), Engine::TextAnchor::MiddleCenter,
             Color::Black())
        .SetBold(true);
}

std::string NetworkTitle(const std::string& network) { return network == "quarlo" ? "Quarlo Ads" : "AdMob"; }

std::string FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen: return "app open";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
        case AdFormat::Native: return "native";
    }
    return "";
}

// Each creative gets its own tint from the sandbox's random stream.
Color CreativeTint(Engine::World& world, float saturation, float value) {
    float hue = world.Random().Stream("ad sandbox").Range(0.0f, 360.0f);
    float c = value * saturation;
    float h = hue / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (h < 1) r = c, g = x;
    else if (h < 2) r = x, g = c;
    else if (h < 3) g = c, b = x;
    else if (h < 4) g = x, b = c;
    else if (h < 5) r = x, b = c;
    else r = c, b = x;
    float m = value - c;
    return {r + m, g + m, b + m, 1};
}

// The action, run at most once however often it is called.
std::function<void()> Once(std::function<void()> action) {
    auto done = std::make_shared<bool>(false);
    return [done, action = std::move(action)] {
        if (*done) return;
        *done = true;
        if (action) action();
    };
}

GameObject& AddButton(Engine::World& world, GameObject& parent, const std::string& name, const std::string& caption,
                      Color color, Color captionColor, int fontSize, std::function<void()> onClick) {
    GameObject& object = world.CreateObject(name, &parent);
    AddImage(object, color);
    object.AddComponent<Engine::Button>().OnClick().AddListener(Once(std::move(onClick)));
    AddLabel(world, object, name + "Text", caption, fontSize, Engine::TextAnchor::MiddleCenter, captionColor)
        .SetBold(true);
    return object;
}

}  // namespace

GameObject& SandboxCreativeLayer::Of(Engine::World& world) {
    if (auto* layer = world.FindObjectOfType<SandboxCreativeLayer>()) return layer->GetGameObject();
    GameObject& root = world.CreateObject("AdSandboxLayer");
    RectTransform::Of(root);
    root.AddComponent<Engine::Canvas>().SetSortingOrder(SORTING_ORDER);
    root.AddComponent<SandboxCreativeLayer>();
    world.KeepOnSceneLoad(root);
    return root;
}

void RewardCountdown::Setup(Engine::Text* label, double rewardDue, bool hasReward) {
    _label = label;
    _rewardDue = rewardDue;
    _hasReward = hasReward;
    Refresh();
}

void RewardCountdown::MarkGranted() {
    _granted = true;
    Refresh();
}

void RewardCountdown::Update() { Refresh(); }

void RewardCountdown::Refresh() {
    Engine::Text* label = _label.Get();
    if (!label) return;
    if (!_hasReward) {
        label->SetText("No reward in this test ad");
        return;
    }
    if (_granted) {
        label->SetText("Reward granted");
        return;
    }
    double left = _rewardDue - GetWorld().GetClock().RealTime();
    int seconds = std::max(1, static_cast<int>(std::ceil(left - 1e-6)));
    label->SetText("Reward in " + std::to_string(seconds) + " s");
}

const char* CreativeRootName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen: return "AppOpenAd";
        case AdFormat::Interstitial: return "InterstitialAd";
        case AdFormat::Rewarded: return "RewardedAd";
        case AdFormat::Banner: return "BannerAd";
        case AdFormat::Native: return "NativeAd";
    }
    return "Ad";
}

GameObject& BuildFullScreenCreative(Engine::World& world, const FullScreenCreativeOptions& options) {
    GameObject& layer = SandboxCreativeLayer::Of(world);
    const Engine::Screen& screen = world.GetScreen();
    float dp = Dp(world);
    float topInset = std::max(0.0f, screen.height - (screen.safeArea.y + screen.safeArea.height));

    GameObject& root = world.CreateObject(CreativeRootName(options.format), &layer);
    RectTransform::Of(root).Stretch();
    AddImage(root, CreativeTint(world, 0.55f, 0.35f));
    root.AddComponent<SandboxCreative>().Setup(options.network, AdFormatName(options.format));
    // Like the network's own window: every touch and the back key are its,
    // and the back key closes it as its close button does.
    std::function<void()> close = Once(options.onClose);
    root.AddComponent<Engine::InputOverlay>().SetBackAction(close);

    // A card like an advertiser's: a picture block, a title, a line of text
    // and a call to action (which does nothing in the sandbox).
    GameObject& card = world.CreateObject("Card", &root);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300 * dp, 360 * dp}, {0, 0});
    AddImage(card, Color::Rgb(250, 250, 250), false);
    GameObject& picture = world.CreateObject("Picture", &card);
    Place(picture, {0, 1}, {1, 1}, {0.5f, 1}, {0, 140 * dp}, {0, 0});
    AddImage(picture, CreativeTint(world, 0.6f, 0.85f), false);
    AddLabel(world, picture, "NetworkText", NetworkTitle(options.network), static_cast<int>(30 * dp),
             Engine::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);
    GameObject& title = world.CreateObject("TitleHolder", &card);
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-24 * dp, 36 * dp}, {0, -152 * dp});
    AddLabel(world, title, "TitleText", "Test " + FormatTitle(options.format) + " ad", static_cast<int>(22 * dp),
             Engine::TextAnchor::MiddleCenter, Color::Rgb(33, 33, 33))
        .SetBold(true);
    GameObject& body = world.CreateObject("BodyHolder", &card);
    Place(body, {0, 1}, {1, 1}, {0.5f, 1}, {-32 * dp, 56 * dp}, {0, -192 * dp});
    AddLabel(world, body, "BodyText", "A sandbox advertisement for testing. Nothing here is real.",
             static_cast<int>(14 * dp), Engine::TextAnchor::MiddleCenter, Color::Rgb(90, 90, 90));
    bool rewarded = options.format == AdFormat::Rewarded;
    GameObject& action = world.CreateObject("CallToAction", &card);
    Place(action, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {180 * dp, 40 * dp}, {0, (rewarded ? 56 : 20) * dp});
    AddImage(action, Color::Rgb(26, 115, 232), false);
    AddLabel(world, action, "CallToActionText", "Learn more", static_cast<int>(15 * dp),
             Engine::TextAnchor::MiddleCenter, Color::White())
        .SetBold(true);

    if (rewarded) {
        GameObject& strip = world.CreateObject("RewardStrip", &card);
        Place(strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40 * dp}, {0, 0});
        AddImage(strip, Color::Rgb(46, 125, 50), false);
        Engine::Text& label = AddLabel(world, strip, "RewardCountdownText", "", static_cast<int>(16 * dp),
                                       Engine::TextAnchor::MiddleCenter, Color::White());
        root.AddComponent<RewardCountdown>().Setup(&label, options.rewardDue, options.hasReward);
    }

    AddTestBadge(world, root, dp, topInset);
    GameObject& closeButton = AddButton(world, root, "CloseAdButton", "X", Color::Rgb(20, 20, 20), Color::White(),
                                        static_cast<int>(18 * dp), close);
    Place(closeButton, {1, 1}, {1, 1}, {1, 1}, {40 * dp, 40 * dp}, {-12 * dp, -12 * dp - topInset});
    return root;
}

GameObject& BuildBannerCreative(Engine::World& world, const std::string& network) {
    GameObject& layer = SandboxCreativeLayer::Of(world);
    const Engine::Screen& screen = world.GetScreen();
    float dp = Dp(world);
    float width = std::min(320 * dp, static_cast<float>(screen.safeArea.width));

    GameObject& root = world.CreateObject(CreativeRootName(AdFormat::Banner), &layer);
    // Bottom centre of the safe area.
    float safeCentreX = screen.safeArea.x + screen.safeArea.width / 2 - screen.width / 2.0f;
    Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {width, 50 * dp}, {safeCentreX, screen.safeArea.y});
    AddImage(root, CreativeTint(world, 0.35f, 0.95f));
    root.AddComponent<SandboxCreative>().Setup(network, AdFormatName(AdFormat::Banner));

    GameObject& badge = world.CreateObject("TestAdBadge", &root);
    Place(badge, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {56 * dp, 20 * dp}, {6 * dp, 0});
    AddImage(badge, Color::Rgb(255, 196, 0), false);
    AddLabel(world, badge, "TestAdBadgeText", "Test Ad", static_cast<int>(11 * dp), Engine::TextAnchor::MiddleCenter,
             Color::Black())
        .SetBold(true);
    GameObject& text = world.CreateObject("TitleHolder", &root);
    Place(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-70 * dp, 0}, {32 * dp, 0});
    AddLabel(world, text, "TitleText", NetworkTitle(network) + " test banner", static_cast<int>(15 * dp),
             Engine::TextAnchor::MiddleCenter, Color::Rgb(33, 33, 33));
    return root;
}

GameObject& BuildConsentForm(Engine::World& world, std::function<void()> onAgree) {
    GameObject& layer = SandboxCreativeLayer::Of(world);
    float dp = Dp(world);

    GameObject& root = world.CreateObject("ConsentForm", &layer);
    RectTransform::Of(root).Stretch();
    AddImage(root, {0, 0, 0, 0.6f});  // dims and blocks the pages below
    root.AddComponent<SandboxConsentForm>();
    root.AddComponent<Engine::InputOverlay>();  // the back key does nothing on the form

    GameObject& panel = world.CreateObject("Panel", &root);
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {320 * dp, 300 * dp}, {0, 0});
    AddImage(panel, Color::White(), false);
    GameObject& title = world.CreateObject("TitleHolder", &panel);
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-32 * dp, 80 * dp}, {0, -16 * dp});
    AddLabel(world, title, "TitleText", "This app asks for your consent to use your personal data",
             static_cast<int>(18 * dp), Engine::TextAnchor::UpperCenter, Color::Rgb(33, 33, 33))
        .SetBold(true);
    GameObject& body = world.CreateObject("BodyHolder", &panel);
    Place(body, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-32 * dp, -170 * dp}, {0, 5 * dp});
    AddLabel(world, body, "BodyText",
             "Your data will be used to show advertisements. Test consent form of the ad sandbox.",
             static_cast<int>(14 * dp), Engine::TextAnchor::MiddleCenter, Color::Rgb(80, 80, 80));
    GameObject& agree = AddButton(world, panel, "ConsentAgreeButton", "Consent", Color::Rgb(26, 115, 232),
                                  Color::White(), static_cast<int>(16 * dp), std::move(onAgree));
    Place(agree, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200 * dp, 44 * dp}, {0, 20 * dp});
    return root;
}

}  // namespace Platform
