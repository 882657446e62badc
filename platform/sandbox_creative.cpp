/*
 * Builds the sandbox's advertisements and consent form as ordinary UI objects under one shared
 * layer that survives scene changes. The builders size their pieces in density-independent pixels
 * scaled by Dp, tag the root with a marker component and return it. Nothing here removes a
 * creative or form: the close and agree actions just run the caller's function, at most once, so
 * removing the root is left to the caller. A rewarded creative also carries a RewardCountdown,
 * whose label follows the real clock until MarkGranted is called.
 */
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
#include "engine/ui/ui_kit.h"
#include "platform/sandbox_consent_form.h"

namespace Platform {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PointerCatch;
using Engine::RectTransform;
using Engine::Vector2;

// Density-independent pixels for this screen: a 360-wide phone layout.
float Dp(Engine::World& world) { return std::max(1.0f, static_cast<float>(world.GetScreen().width) / 360.0f); }

// Position runs from the anchors to the pivot with y upwards, so offsets down from a top anchor
// are negative. Where the anchors span the parent, size is added to the parent's extent: a width
// of -24 dp in a 300 dp card gives 276 dp.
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

// A small "Test Ad" badge in the creative's top-left corner.
void AddTestBadge(Engine::World& world, GameObject& parent, float dp, float topInset) {
    GameObject& badge = world.CreateObject("TestAdBadge", &parent);
    Place(badge, {0, 1}, {0, 1}, {0, 1}, {72 * dp, 24 * dp}, {12 * dp, -12 * dp - topInset});
    Engine::AddSolidImage(badge, Color::Rgb(255, 196, 0), PointerCatch::PassesThrough);
    Engine::AddLabel(Engine::AddFillingChild(badge, "TestAdBadgeText"), "Test Ad",
                     {.fontSize = static_cast<int>(13 * dp), .color = Color::Black(), .bold = true});
}

std::string NetworkTitle(const std::string& network) { return network == "quarlo" ? "Quarlo Ads" : "AdMob"; }

// Wording for people, as in "app open"; AdFormatName gives the "app_open" form that the marker
// component carries.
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
    // Hue to RGB: c is the spread between the strongest and weakest channel, x sets the middle
    // one, and m lifts all three. Saturation 0.55, value 0.35 and hue 90 give c 0.1925, h 1.5, x
    // 0.09625 and m 0.1575, so about (0.25, 0.35, 0.16). A hue of 360 falls to the last branch
    // with x 0, the same red as hue 0.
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
    // The flag is shared by every copy of the returned function. It is set before the action runs,
    // so an action that triggers itself again finds it done. An empty action is allowed and does
    // nothing.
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
    Engine::AddSolidImage(object, color);
    auto& button = object.AddComponent<Engine::Button>();
    // The button acts on one click in its lifetime; one that must act repeatedly cannot be made
    // with this helper.
    button.OnClick().Connect(button, Once(std::move(onClick)));
    Engine::AddLabel(Engine::AddFillingChild(object, name + "Text"), caption,
                     {.fontSize = fontSize, .color = captionColor, .bold = true});
    return object;
}

}  // namespace

// Finds the layer by its component, not by name, and makes it on first use, so creatives and the
// consent form share one canvas and sorting order. KeepOnSceneLoad keeps an open creative through
// a scene change.
GameObject& SandboxCreativeLayer::Of(Engine::World& world) {
    if (auto* layer = world.FindObjectOfType<SandboxCreativeLayer>()) return layer->GetGameObject();
    GameObject& root = world.CreateObject("AdSandboxLayer");
    RectTransform::Of(root);
    root.AddComponent<Engine::Canvas>().SetSortingOrder(SORTING_ORDER);
    root.AddComponent<SandboxCreativeLayer>();
    world.KeepOnSceneLoad(root);
    return root;
}

// rewardDue is a moment on the real clock, not a duration. Refresh runs at once so that the label,
// built empty, has its text before the first Update.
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
    // Tested first, so MarkGranted does not change the text of a creative without a reward.
    if (!_hasReward) {
        label->SetText("No reward in this test ad");
        return;
    }
    if (_granted) {
        label->SetText("Reward granted");
        return;
    }
    double left = _rewardDue - GetWorld().GetClock().RealTime();
    // Rounds up, less a millionth so that float error does not show an extra second: 3.0000001
    // left gives 3, and so does 2.2. At or past the due time it stays at 1 until MarkGranted, so
    // it never shows 0.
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
    // On a 1080-wide screen dp is 3, making the card below 900 by 1080 pixels.
    float dp = Dp(world);
    // Height above the safe area: a 2400-high screen whose safe area starts at 60 and is 2220 high
    // gives 120. The badge and close button move down by it, while the background still fills the
    // screen.
    float topInset = std::max(0.0f, screen.height - (screen.safeArea.y + screen.safeArea.height));

    GameObject& root = world.CreateObject(CreativeRootName(options.format), &layer);
    RectTransform::Of(root).Stretch();
    Engine::AddSolidImage(root, CreativeTint(world, 0.55f, 0.35f));
    root.AddComponent<SandboxCreative>().Setup(options.network, AdFormatName(options.format));
    // Like the network's own window: every touch and the back key are its,
    // and the back key closes it as its close button does.
    std::function<void()> close = Once(options.onClose);
    // The back key and the close button get copies of the same wrapped function, so using both
    // still closes once; AddButton's own wrapping covers only its button.
    root.AddComponent<Engine::InputOverlay>().SetBackAction(close);

    // A card like an advertiser's: a picture block, a title, a line of text
    // and a call to action (which does nothing in the sandbox).
    GameObject& card = world.CreateObject("Card", &root);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300 * dp, 360 * dp}, {0, 0});
    Engine::AddSolidImage(card, Color::Rgb(250, 250, 250), PointerCatch::PassesThrough);
    // Rows of the card, in dp down from its top: picture 0 to 140, title 152 to 188, body 192 to
    // 248.
    GameObject& picture = world.CreateObject("Picture", &card);
    Place(picture, {0, 1}, {1, 1}, {0.5f, 1}, {0, 140 * dp}, {0, 0});
    Engine::AddSolidImage(picture, CreativeTint(world, 0.6f, 0.85f), PointerCatch::PassesThrough);
    Engine::AddLabel(Engine::AddFillingChild(picture, "NetworkText"), NetworkTitle(options.network),
                     {.fontSize = static_cast<int>(30 * dp), .color = Color::White(), .bold = true});
    GameObject& title = world.CreateObject("TitleHolder", &card);
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-24 * dp, 36 * dp}, {0, -152 * dp});
    Engine::AddLabel(Engine::AddFillingChild(title, "TitleText"), "Test " + FormatTitle(options.format) + " ad",
                     {.fontSize = static_cast<int>(22 * dp), .color = Color::Rgb(33, 33, 33), .bold = true});
    GameObject& body = world.CreateObject("BodyHolder", &card);
    Place(body, {0, 1}, {1, 1}, {0.5f, 1}, {-32 * dp, 56 * dp}, {0, -192 * dp});
    Engine::AddLabel(Engine::AddFillingChild(body, "BodyText"),
                     "A sandbox advertisement for testing. Nothing here is real.",
                     {.fontSize = static_cast<int>(14 * dp), .color = Color::Rgb(90, 90, 90)});
    bool rewarded = options.format == AdFormat::Rewarded;
    GameObject& action = world.CreateObject("CallToAction", &card);
    // A rewarded card keeps its lowest 40 dp for the strip, so the button starts at 56 and leaves
    // a 16 dp gap; on other cards it starts at 20.
    Place(action, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {180 * dp, 40 * dp}, {0, (rewarded ? 56 : 20) * dp});
    Engine::AddSolidImage(action, Color::Rgb(26, 115, 232), PointerCatch::PassesThrough);
    Engine::AddLabel(Engine::AddFillingChild(action, "CallToActionText"), "Learn more",
                     {.fontSize = static_cast<int>(15 * dp), .color = Color::White(), .bold = true});

    if (rewarded) {
        // QuarloAdsClient finds the label by the path Card/RewardStrip/RewardCountdownText, so
        // renaming or re-nesting these objects would leave its strip text unset.
        GameObject& strip = world.CreateObject("RewardStrip", &card);
        Place(strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40 * dp}, {0, 0});
        Engine::AddSolidImage(strip, Color::Rgb(46, 125, 50), PointerCatch::PassesThrough);
        Engine::Text& label = Engine::AddLabel(Engine::AddFillingChild(strip, "RewardCountdownText"), "",
                                               {.fontSize = static_cast<int>(16 * dp), .color = Color::White()});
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
    // Dp does not go below 1, so in a safe area 300 pixels wide the 320 would not fit and the
    // width becomes 300.
    float width = std::min(320 * dp, static_cast<float>(screen.safeArea.width));

    GameObject& root = world.CreateObject(CreativeRootName(AdFormat::Banner), &layer);
    // Bottom centre of the safe area.
    float safeCentreX = screen.safeArea.x + screen.safeArea.width / 2 - screen.width / 2.0f;
    // The x offset is the safe area's centre less the screen's: on a 2400-wide screen with a safe
    // area from 100 and 2300 wide, 100 + 1150 - 1200 gives 50. QuarloAdsClient keeps this x when
    // it moves the banner to the top.
    Place(root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {width, 50 * dp}, {safeCentreX, screen.safeArea.y});
    Engine::AddSolidImage(root, CreativeTint(world, 0.35f, 0.95f));
    root.AddComponent<SandboxCreative>().Setup(network, AdFormatName(AdFormat::Banner));

    GameObject& badge = world.CreateObject("TestAdBadge", &root);
    Place(badge, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {56 * dp, 20 * dp}, {6 * dp, 0});
    Engine::AddSolidImage(badge, Color::Rgb(255, 196, 0), PointerCatch::PassesThrough);
    Engine::AddLabel(Engine::AddFillingChild(badge, "TestAdBadgeText"), "Test Ad",
                     {.fontSize = static_cast<int>(11 * dp), .color = Color::Black(), .bold = true});
    GameObject& text = world.CreateObject("TitleHolder", &root);
    // Leaves room for the badge: in a 320 dp banner the text runs from 67 to 317 dp, clear of the
    // badge at 6 to 62.
    Place(text, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-70 * dp, 0}, {32 * dp, 0});
    Engine::AddLabel(Engine::AddFillingChild(text, "TitleText"), NetworkTitle(network) + " test banner",
                     {.fontSize = static_cast<int>(15 * dp), .color = Color::Rgb(33, 33, 33)});
    return root;
}

// Agreeing is the one action the form offers: its button runs onAgree a single time, and the form
// stays up until the caller removes the returned root.
GameObject& BuildConsentForm(Engine::World& world, std::function<void()> onAgree) {
    GameObject& layer = SandboxCreativeLayer::Of(world);
    float dp = Dp(world);

    GameObject& root = world.CreateObject("ConsentForm", &layer);
    RectTransform::Of(root).Stretch();
    Engine::AddSolidImage(root, {0, 0, 0, 0.6f});  // dims and blocks the pages below
    root.AddComponent<SandboxConsentForm>();
    root.AddComponent<Engine::InputOverlay>();  // the back key does nothing on the form

    GameObject& panel = world.CreateObject("Panel", &root);
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {320 * dp, 300 * dp}, {0, 0});
    Engine::AddSolidImage(panel, Color::White(), PointerCatch::PassesThrough);
    GameObject& title = world.CreateObject("TitleHolder", &panel);
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-32 * dp, 80 * dp}, {0, -16 * dp});
    Engine::AddLabel(Engine::AddFillingChild(title, "TitleText"),
                     "This app asks for your consent to use your personal data",
                     {.fontSize = static_cast<int>(18 * dp),
                      .alignment = Engine::TextAnchor::UpperCenter,
                      .color = Color::Rgb(33, 33, 33),
                      .bold = true});
    GameObject& body = world.CreateObject("BodyHolder", &panel);
    Place(body, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-32 * dp, -170 * dp}, {0, 5 * dp});
    Engine::AddLabel(Engine::AddFillingChild(body, "BodyText"),
                     "Your data will be used to show advertisements. Test consent form of the ad sandbox.",
                     {.fontSize = static_cast<int>(14 * dp), .color = Color::Rgb(80, 80, 80)});
    GameObject& agree = AddButton(world, panel, "ConsentAgreeButton", "Consent", Color::Rgb(26, 115, 232),
                                  Color::White(), static_cast<int>(16 * dp), std::move(onAgree));
    Place(agree, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {200 * dp, 44 * dp}, {0, 20 * dp});
    return root;
}

}  // namespace Platform
