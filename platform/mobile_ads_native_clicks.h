#pragma once

#include <memory>
#include <vector>

#include "engine/core/world.h"

namespace Engine {
class BoxCollider;
}

namespace Platform {

class NativeAd;

// The sandbox client's side of native advertisements on screen, one per
// world (world.System<NativeAdClicks>()), main thread only:
// - a press whose point lies inside the enabled, simulated box collider of a
//   registered element is a click on that advertisement: the ad counts it
//   and the info line "Sandbox native ad click: <asset>" is written. Beside
//   the colliders, the element must be seen at that point
//   (IsNativeElementSeenAt): inside its scroll view's visible area and with
//   nothing drawn over it. One press is at most one click; presses that an
//   overlay owns (Input) never reach it.
// - once per frame, after the late updates, the object that holds an
//   advertisement's registered elements (the lowest common parent of their
//   parents) is marked with a SandboxCreative of format "native".
class NativeAdClicks : public Engine::FrameSystem {
public:
    explicit NativeAdClicks(Engine::World& world) : _world(world) {}

    // An advertisement that has registered elements; kept weakly.
    void Track(const std::shared_ptr<NativeAd>& ad);

    // Whether the screen point (pixels, origin bottom-left) lies inside the
    // box seen from the front.
    static bool Contains(const Engine::BoxCollider& box, Engine::Vector2 point);

    void RunPhase(Engine::FramePhase phase) override;

private:
    void RouteClick(Engine::Vector2 point);
    void MarkCreatives();

    Engine::World& _world;
    std::vector<std::weak_ptr<NativeAd>> _ads;
};

}  // namespace Platform
