#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_blocking_layer.h"
#include "ads/ads_controller.h"
#include "engine/core/game_object.h"
#include "engine/di/di_container.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "shell/android_back_button_handler.h"
#include "shell/application_start_point.h"
#include "shell/page_animator.h"
#include "shell/page_installers.h"
#include "shell/page_opener.h"
#include "shell/page_provider.h"
#include "tests/ads/fake_ads.h"
#include "tests/support/test_world.h"

namespace ShellTestSupport {

// Marks a test page and records what the container gave it before its
// creation hook ran.
class PageMarker : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::DiContainer& container) override { opener = &container.Resolve<PageOpener>(); }
    void Awake() override { injectedBeforeAwake = opener != nullptr; }
    std::string TypeName() const override { return "PageMarker"; }

    PageOpener* opener = nullptr;
    bool injectedBeforeAwake = false;
};

// A page template: a stretched root named after the page, with a marker.
inline Engine::Prefab MarkerPage(Page page) {
    return {PageName(page), [](Engine::GameObject& root) {
                Engine::RectTransform::Of(root).Stretch();
                root.AddComponent<Engine::Image>();
                root.AddComponent<PageMarker>();
            }};
}

inline std::vector<PagePrefabMapping> AllMarkerPages() {
    std::vector<PagePrefabMapping> map;
    for (Page page : ALL_PAGES) map.push_back({MarkerPage(page), page});
    return map;
}

struct SceneOptions {
    std::vector<PagePrefabMapping> pages = AllMarkerPages();
    float animationDuration = 0.4f;
    PositionAnimationParameters parameters = PositionAnimationParameters::SideSlides(0.4f);
    bool withStartPoint = false;
};

// The navigation scene of the composition root on the virtual clock: the
// installers, the page provider, the canvas with the animator, the pages'
// container with the opener, the ads blocking layer and controller, the
// back-key handler and (optionally) the start point. The ads controller
// has one loaded interstitial that fails to display at once, so every
// request that passes the facade's guard is counted and nothing stops time.
class ShellScene {
public:
    explicit ShellScene(SceneOptions options = {}) {
        inter->immediate = Scripts::AD::AdsResult::Error;
        world.System<Engine::DiContainer>();
        world.BuildScene([&](Engine::World& w) {
            auto& root = w.CreateObject("CompositionRoot");
            root.AddComponent<PageAnimatorInstaller>();
            root.AddComponent<PageOpenerInstaller>();
            root.AddComponent<PageProviderInstaller>();
            root.AddComponent<PageProvider>(options.pages);

            auto& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Engine::Canvas>();
            Engine::RectTransform::Of(canvas);
            canvas.AddComponent<PageAnimator>(options.parameters, options.animationDuration);
            auto& pages = w.CreateObject("Pages", &canvas);
            Engine::RectTransform::Of(pages).Stretch();
            pages.AddComponent<PageOpener>([this] { return addonDownloaded; });
            auto& blocking = Scripts::AD::BuildAdsBlockingLayer(canvas);

            auto& adsObject = w.CreateObject("AdsController");
            auto& controller = adsObject.AddComponent<Scripts::AD::AdsController>();
            controller.SetAdSettings(Scripts::AD::Settings::GeneralAdSettings().SetAdCoolDown(5));
            controller.SetBlockingImage(&blocking);

            w.CreateObject("BackButton").AddComponent<AndroidBackButtonHandler>();
            if (options.withStartPoint) w.CreateObject("StartPoint").AddComponent<ApplicationStartPoint>();
        });
        Ads().AddLastToInterWaterfall(inter);
        Ads().AddLastToBannerWaterfall(banner);
    }

    PageOpener& Opener() { return *world.FindObjectOfType<PageOpener>(); }
    PageAnimator& Animator() { return *world.FindObjectOfType<PageAnimator>(); }
    Scripts::AD::AdsController& Ads() { return *Scripts::AD::AdsController::Instance(); }
    Engine::GameObject& PagesContainer() { return *world.Find("Pages"); }

    // Live page objects under the container, in sibling order, by name.
    std::vector<std::string> LivePages() {
        std::vector<std::string> names;
        for (Engine::GameObject* page : PagesContainer().Children())
            if (!page->IsDestroyQueued()) names.push_back(page->Name());
        return names;
    }
    // The newest page object called after `page`.
    Engine::GameObject* NewestPage(Page page) {
        Engine::GameObject* found = nullptr;
        for (Engine::GameObject* child : PagesContainer().Children())
            if (child->Name() == PageName(page) && !child->IsDestroyQueued()) found = child;
        return found;
    }
    float LocalX(Engine::GameObject& page) { return page.GetTransform().LocalPosition().x; }

    void Tick(int frames = 1) { world.Tick(frames); }
    // Frames for `seconds` of game time at 60 frames per second, rounded up.
    static int Frames(double seconds) { return static_cast<int>(seconds * 60 + 0.999); }
    // Opens a page and lets the guard and the slides run out.
    void OpenAndSettle(Page page) {
        Opener().Open(page);
        Tick(Frames(0.5));
    }
    void PressKey(Engine::KeyCode key) {
        world.GetInput().QueueKey(key, true);
        Tick();
        world.GetInput().QueueKey(key, false);
        Tick();
    }

    TestSupport::TestWorld env;
    Engine::World& world = env.world;
    std::shared_ptr<AdsTestSupport::FakeInterAd> inter = std::make_shared<AdsTestSupport::FakeInterAd>("inter");
    std::shared_ptr<AdsTestSupport::FakeBannerAd> banner = std::make_shared<AdsTestSupport::FakeBannerAd>();
    bool addonDownloaded = false;  // the opener's answer about the current add-on's file
};

}  // namespace ShellTestSupport
