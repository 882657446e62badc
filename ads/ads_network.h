#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace Scripts::AD {

class AdsController;
namespace Settings {
class GeneralAdSettings;
}

// One advertising network as the facade sees it: the seam through which the
// network start-ups plug into AdsController. The controller makes its
// networks at its creation from the makers registered in the world's
// AdsNetworkRegistry, in registration order (the preferred network first),
// and owns them for its whole life.
class AdsNetwork {
public:
    virtual ~AdsNetwork() = default;
    // Once every network of the controller has been made, in registration
    // order. The consent step and the application-state hook start here.
    virtual void OnControllerCreated(AdsController& controller) {}
    // From AdsController::StartLoadingAds(), in registration order: append
    // this network's adapters to the controller's waterfalls, then start it.
    virtual void StartLoadingAds(AdsController& controller) = 0;
    // When the controller is destroyed: unhook what OnControllerCreated hooked.
    virtual void OnControllerDestroyed(AdsController& controller) {}
};

using AdsNetworkFactory =
    std::function<std::unique_ptr<AdsNetwork>(AdsController& controller, const Settings::GeneralAdSettings& settings)>;

// The network makers of one world. The application's scene assembly
// registers them before the controller is created; tests register their
// own or none (then every full-screen request answers NotReady and no
// banner shows).
class AdsNetworkRegistry : public Engine::FrameSystem {
public:
    explicit AdsNetworkRegistry(Engine::World&) {}

    void Register(AdsNetworkFactory factory) {
        if (factory) _factories.push_back(std::move(factory));
    }
    const std::vector<AdsNetworkFactory>& Factories() const { return _factories; }

private:
    std::vector<AdsNetworkFactory> _factories;
};

}  // namespace Scripts::AD
