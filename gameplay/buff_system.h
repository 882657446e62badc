#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/schedule/routine.h"

// A timed speed buff on the PlayerController of its own object. A running
// buff ignores further requests; at its end the speed goes back to the value
// it saw at its start.
class BuffSystem : public Engine::Component {
public:
    float buffDuration = 5;

    void ApplyBuff(float multiplier);
    bool IsBuffed() const { return isBuffed; }

    std::string TypeName() const override { return "BuffSystem"; }

private:
    Engine::Routine BuffCoroutine(float multiplier);

    bool isBuffed = false;
};
