#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class BuffSystem;
class DebuffSystem;
class PlayerController;

namespace Arena {

// The buff and the debuff each restore the speed they saw at their own
// start, so overlapping runs leave the speed off its base (a debuff begun
// under a buff ends on the buffed speed). Once neither effect runs, this
// puts the PlayerController on its object back to the speed it had on its
// first frame.
class SpeedReset : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::LateUpdate;

    float BaseSpeed() const { return _base; }

    std::string TypeName() const override { return "SpeedReset"; }

protected:
    void Start() override;
    // After the frame's routines, where the effects end.
    void LateUpdate() override;

private:
    Engine::Handle<PlayerController> _controller;
    Engine::Handle<BuffSystem> _buff;
    Engine::Handle<DebuffSystem> _debuff;
    float _base = 0;
};

}  // namespace Arena
