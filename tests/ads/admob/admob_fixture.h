#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ads/admob/admob_controller.h"
#include "ads/ads_result.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "platform/ads_sandbox_config.h"
#include "platform/mobile_ads_client.h"
#include "tests/support/test_world.h"

namespace AdmobTestSupport {

using Platform::AdFormat;
using Platform::AdsSandboxConfig;
using Scripts::AD::AdsResult;
using Scripts::AD::Admob::AdmobController;
using Scripts::AD::Admob::AdmobKeys;
using Scripts::AD::Settings::AdmobParameters;

// The application's own ids, distinct from the test units.
inline AdmobKeys OwnKeys() {
    return {"own-banner", "own-interstitial", "own-rewarded", "own-native", "own-app-open"};
}

// A world on the virtual clock (1/60 s) with the sandbox client staged by
// `config`, and a first-network controller over it.
class AdmobFixture {
public:
    explicit AdmobFixture(const AdsSandboxConfig& config = {}) : client(world.System<Platform::MobileAdsClient>()) {
        client.SetConfig(config);
    }

    // Builds the controller (test ids unless told otherwise).
    AdmobController& Build(bool isTest = true, AdmobKeys keys = OwnKeys()) {
        controller = std::make_unique<AdmobController>(AdmobParameters(std::move(keys), 2, 256), isTest, client);
        return *controller;
    }
    // Builds it, initialises the client and runs until the first loads were asked for.
    AdmobController& Start(bool isTest = true, AdmobKeys keys = OwnKeys()) {
        Build(isTest, std::move(keys));
        controller->Initialize();
        RunUntil([&] { return controller->IsInitialized(); }, 5);
        Tick(2);
        return *controller;
    }

    void Tick(int frames = 1) { world.Tick(frames); }
    // Runs frames for `seconds` of the real clock.
    void RunSeconds(double seconds) { world.Tick(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }
    // Runs frames until the condition holds; false after `seconds`.
    template <class F>
    bool RunUntil(F condition, double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) {
            if (condition()) return true;
            world.Tick();
        }
        return condition();
    }

    Engine::GameObject* Find(const std::string& name) const { return world.Find(name); }
    bool OnScreen(const std::string& name) const {
        Engine::GameObject* object = Find(name);
        return object && object->ActiveInHierarchy();
    }
    // Clicks the button of the named object as a tap would; false when there is none.
    bool Press(const std::string& name) {
        Engine::GameObject* object = Find(name);
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        return true;
    }
    std::vector<Platform::MobileAdsClient::Request> Requests(AdFormat format) const { return client.Requests(format); }
    double Now() { return world.GetClock().RealTime(); }

    Engine::LogCapture log;
    TestSupport::TestWorld testWorld;
    Engine::World& world = testWorld.world;
    Platform::MobileAdsClient& client;
    std::unique_ptr<AdmobController> controller;
};

// One result, where and when it came.
struct ResultProbe {
    std::vector<AdsResult> results;
    std::vector<bool> onMainThread;
    std::vector<int64_t> frames;

    Scripts::AD::AdsCallback Callback(Engine::World& world) {
        return [this, &world](AdsResult result) {
            results.push_back(result);
            onMainThread.push_back(world.IsMainThread());
            frames.push_back(world.GetClock().FrameCount());
        };
    }
};

}  // namespace AdmobTestSupport
