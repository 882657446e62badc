#pragma once

#include <string>

#include "engine/core/component.h"

// A skill with a cool-down on the game clock: usable only when now is
// strictly later than nextFireTime.
class SkillSystem : public Engine::Component {
public:
    float cooldownTime = 5;
    float nextFireTime = 0;

    void UseSkill();

    std::string TypeName() const override { return "SkillSystem"; }

private:
    void ActivateSkill();
};
