#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/admob/admob_network.h"
#include "ads/ads_blocking_layer.h"
#include "ads/ads_controller.h"
#include "ads/native/box_collider_size_fitter_to_transform_size.h"
#include "ads/native/native_ad_controller.h"
#include "ads/native/native_components_container.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_client.h"
#include "platform/mobile_ads_hub.h"
#include "tests/support/test_world.h"

namespace NativeTestSupport {

using Platform::AdFormat;
using Platform::AdsSandboxConfig;
using Platform::SandboxLoad;
using Scripts::AD::Admob::NativeAdController;
using Scripts::AD::Admob::NativeAdLoadingOption;
using Scripts::AD::Admob::NativeComponentsContainer;

// The layer of covering panels in the fixture's settings (mask 1 << 8).
constexpr int COVER_LAYER = 8;

// The sandbox with every format but native switched off (no fill), native
// answering in the frame of its request.
inline AdsSandboxConfig NativeOnly() {
    AdsSandboxConfig config;
    config.admob.appOpen.load = config.admob.interstitial.load = config.admob.rewarded.load = SandboxLoad::NoFill;
    config.admob.banner.load = SandboxLoad::NoFill;
    config.admob.native.latency = 0;
    return config;
}

// Which elements a test block has.
struct BlockShape {
    bool adChoicesLogo = true, headlineText = true, icon = true, callToActionText = true;
    bool image = true, bodyText = true, advertiserText = true;
    NativeAdLoadingOption loadingOption = NativeAdLoadingOption::SetActive;
};

// A native ad block like the list's: elements as the root's children, each
// with a rectangle, a box collider and a size fitter; 900 x 400 pixels.
inline Engine::Prefab BlockTemplate(BlockShape shape = {}) {
    return {"NativeAd", [shape](Engine::GameObject& root) {
                auto& world = root.GetWorld();
                Engine::RectTransform::Of(root).SetSizeDelta({900, 400});
                root.AddComponent<Engine::Image>();
                root.AddComponent<Engine::CanvasGroup>();
                float slot = 0;
                auto element = [&](const char* name) -> Engine::GameObject& {
                    auto& object = world.CreateObject(name, &root);
                    auto& rect = Engine::RectTransform::Of(object);
                    rect.SetSizeDelta({100, 50});
                    rect.SetAnchoredPosition({-350 + 110 * slot++, 0});
                    object.AddComponent<Engine::BoxCollider>();
                    object.AddComponent<Scripts::AD::Admob::BoxColliderSizeFitterToTransformSize>();
                    return object;
                };
                NativeComponentsContainer::Elements e;
                if (shape.adChoicesLogo) e.adChoicesLogo = &element("AdChoicesLogo").AddComponent<Engine::Image>();
                if (shape.headlineText) e.headlineText = &element("HeadlineText").AddComponent<Engine::Text>();
                if (shape.icon) e.icon = &element("Icon").AddComponent<Engine::Image>();
                if (shape.callToActionText) {
                    e.callToActionText = &element("CallToActionText").AddComponent<Engine::Text>();
                    e.callToActionText->SetText("Template text");
                }
                if (shape.image) e.image = &element("Image").AddComponent<Engine::Image>();
                if (shape.bodyText) e.bodyText = &element("BodyText").AddComponent<Engine::Text>();
                if (shape.advertiserText) e.advertiserText = &element("AdvertiserText").AddComponent<Engine::Text>();
                root.AddComponent<NativeComponentsContainer>(e, shape.loadingOption);
            }};
}

// How the sandbox client's thread runs: answers at each frame's delivery,
// or free of the frames on the wall clock (stress tests of the threads).
enum class ClientTiming { Frames, FreeRunning };

// A world on the virtual clock with the facade, the first network (test
// ids, native pool and covering layer as given) over the staged sandbox,
// and a root canvas with a "List" object to hold blocks.
class NativeFixture {
public:
    explicit NativeFixture(AdsSandboxConfig config = NativeOnly(), int poolSize = 2, std::string nativeId = "",
                           ClientTiming timing = ClientTiming::Frames)
        : client(world.System<Platform::MobileAdsClient>()) {
        client.SetConfig(config);
        if (timing == ClientTiming::FreeRunning) client.Hub().RunFreeOfTheFrame();
        Scripts::AD::Admob::AdmobKeys keys = Scripts::AD::Admob::AdmobKeys::TestKeys();
        bool isTest = nativeId.empty();
        if (!isTest) keys.NativeAdId = nativeId == "-" ? "" : nativeId;
        Scripts::AD::Settings::AdmobParameters parameters(keys, poolSize, 1 << COVER_LAYER);
        Platform::MobileAdsClient* c = &client;
        world.System<Scripts::AD::AdsNetworkRegistry>().Register(
            [parameters, isTest, c](Scripts::AD::AdsController&, const Scripts::AD::Settings::GeneralAdSettings&) {
                return std::make_unique<Scripts::AD::Admob::AdmobNetwork>(parameters, isTest, *c,
                                                                          NativeAdController::Factory());
            });
        world.BuildScene([&](Engine::World& w) {
            canvas = &w.CreateObject("Canvas");
            canvas->AddComponent<Engine::Canvas>();
            Engine::RectTransform::Of(*canvas);
            list = &w.CreateObject("List", canvas);
            Engine::RectTransform::Of(*list).Stretch();
            auto& blocking = Scripts::AD::BuildAdsBlockingLayer(*canvas);
            auto& ads = w.CreateObject("AdsController").AddComponent<Scripts::AD::AdsController>();
            ads.SetAdSettings(Scripts::AD::Settings::GeneralAdSettings::LoadFromAssets(w.Paths().assetsPath));
            ads.SetBlockingImage(&blocking);
        });
    }

    NativeAdController& Native() { return *NativeComponentsContainer::FindController(); }
    Scripts::AD::Admob::AdmobController& Admob() {
        return *Scripts::AD::Admob::AdmobControllerOf(*Scripts::AD::AdsController::Instance());
    }

    // A block under the list (its first frame is the next one).
    NativeComponentsContainer& AddBlock(BlockShape shape = {}) {
        auto& root = world.Instantiate(BlockTemplate(shape), list);
        return *root.GetComponent<NativeComponentsContainer>();
    }

    void Tick(int frames = 1) { world.Tick(frames); }
    void RunSeconds(double seconds) { world.Tick(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }
    template <class F>
    bool RunUntil(F condition, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (condition()) return true;
            world.Tick();
        }
        return condition();
    }
    // Runs until the client is ready (the first native request follows in the next frame or two).
    bool RunUntilInitialized() {
        return RunUntil([&] { return Admob().IsInitialized(); }, 5);
    }
    size_t NativeRequests() const { return client.Requests(AdFormat::Native).size(); }
    std::vector<double> NativeRequestTimes() const {
        std::vector<double> times;
        for (auto& r : client.Requests(AdFormat::Native)) times.push_back(r.time);
        return times;
    }

    Engine::LogCapture log;
    TestSupport::TestWorld testWorld;
    Engine::World& world = testWorld.world;
    Platform::MobileAdsClient& client;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* list = nullptr;
};

// The headline of a filled block ("" while it waits).
inline std::string Headline(NativeComponentsContainer& block) {
    auto* headline = block.GetGameObject().Find("HeadlineText");
    auto* text = headline ? headline->GetComponent<Engine::Text>() : nullptr;
    return text ? text->GetText() : "";
}

}  // namespace NativeTestSupport
