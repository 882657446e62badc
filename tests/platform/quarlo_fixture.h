#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "platform/ads_sandbox_config.h"
#include "platform/quarlo_ads_client.h"
#include "platform/sandbox_creative.h"
#include "tests/support/test_world.h"

namespace QuarloTestSupport {

// A world on the virtual clock (1/60 s) with the second network's sandbox
// client staged by `config`.
class QuarloFixture {
public:
    explicit QuarloFixture(const Platform::QuarloSandboxConfig& config = {})
        : client(world.System<Platform::QuarloAdsClient>()) {
        client.SetConfig(config);
    }

    void Tick(int frames = 1) { world.Tick(frames); }
    // Runs frames for `seconds` of the real clock.
    void RunSeconds(double seconds) { world.Tick(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }

    Engine::GameObject* Find(const std::string& name) const { return world.Find(name); }
    bool OnScreen(const std::string& name) const {
        Engine::GameObject* object = Find(name);
        return object && object->ActiveInHierarchy();
    }
    // The network and format of the named creative, "" when there is none.
    std::string CreativeOf(const std::string& name) const {
        Engine::GameObject* object = Find(name);
        auto* creative = object ? object->GetComponent<Platform::SandboxCreative>() : nullptr;
        return creative ? creative->Network() + " " + creative->Format() : "";
    }
    // Clicks the button of the named object as a tap would; false when there is none.
    bool Press(const std::string& name) {
        Engine::GameObject* object = Find(name);
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        if (!button) return false;
        button->Press();
        return true;
    }
    size_t CountRequests(const std::string& call) const { return client.Requests(call).size(); }
    double Now() { return world.GetClock().RealTime(); }

    // Initialises the client and runs until it is ready.
    void Initialize(const std::string& gameId = "1234567") {
        struct Silent : Platform::IQuarloInitializationListener {
            void OnInitializationComplete() override {}
            void OnInitializationFailed(const std::string&, const std::string&) override {}
        };
        auto listener = std::make_shared<Silent>();
        client.Initialize(gameId, true, listener);
        RunSeconds(client.Config().initialize.latency + 0.05);
    }

    Engine::LogCapture log;
    TestSupport::TestWorld testWorld;
    Engine::World& world = testWorld.world;
    Platform::QuarloAdsClient& client;
};

}  // namespace QuarloTestSupport
