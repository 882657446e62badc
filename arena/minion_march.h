#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Arena {

// Sends a fresh minion down the lane: on its first frame it gives the
// Pathfinding on its object the goal's position, then switches itself off.
class MinionMarch : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<Engine::GameObject> goal;

    std::string TypeName() const override { return "MinionMarch"; }

protected:
    void Update() override;
};

}  // namespace Arena
