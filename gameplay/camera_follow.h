#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

// Moves its object towards the target's position plus the offset, after all
// per-frame work: each frame it covers the part followSpeed x frame time
// (clamped to [0, 1]) of the remaining gap.
class CameraFollow : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::LateUpdate;

    Engine::Handle<Engine::GameObject> target;
    Engine::Vector3 offset;
    float followSpeed = 5;

    std::string TypeName() const override { return "CameraFollow"; }

protected:
    void LateUpdate() override;
};
