#pragma once

#include <string>

#include "engine/core/component.h"

// Gold owned; spending more than is owned is refused.
class GoldSystem : public Engine::Component {
public:
    int gold = 0;

    void AddGold(int amount);
    void SpendGold(int amount);

    std::string TypeName() const override { return "GoldSystem"; }
};
