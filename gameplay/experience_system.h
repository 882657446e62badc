#pragma once

#include <string>

#include "engine/core/component.h"

// Experience and levels: each level up carries the surplus over and raises
// the next threshold by 50 (100, 150, 200, ...).
class ExperienceSystem : public Engine::Component {
public:
    int level = 1;
    int currentXP = 0;
    int xpToNextLevel = 100;

    // Levels up at most once per call.
    void GainXP(int amount);

    std::string TypeName() const override { return "ExperienceSystem"; }

private:
    void LevelUp();
};
