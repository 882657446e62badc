#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

class SkillSystem;

// Fills the image with the part of the cool-down still to run: 1 just after
// a use, down to 0 when the skill is ready (never below 0).
class CooldownDisplay : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<Engine::Image> cooldownImage;

    std::string TypeName() const override { return "CooldownDisplay"; }

protected:
    // Takes the skill on its object or the nearest parent; raises a
    // null-reference error when there is none.
    void Start() override;
    void Update() override;

private:
    Engine::Handle<SkillSystem> skill;
};
