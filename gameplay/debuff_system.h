#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/schedule/routine.h"

// A timed speed debuff; the same design as BuffSystem, independent of it.
class DebuffSystem : public Engine::Component {
public:
    float debuffDuration = 5;

    void ApplyDebuff(float multiplier);
    bool IsDebuffed() const { return isDebuffed; }

    std::string TypeName() const override { return "DebuffSystem"; }

private:
    Engine::Routine DebuffCoroutine(float multiplier);

    bool isDebuffed = false;
};
