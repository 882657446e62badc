#pragma once

#include <string>

#include "engine/core/component.h"

// An objective that completes once and gives 100 points to the game
// controller, which the scene must hold.
class Objective : public Engine::Component {
public:
    std::string objectiveName;
    bool isCompleted = false;

    // Raises a null-reference error, after logging, when there is no live
    // GameController.
    void CompleteObjective();

    std::string TypeName() const override { return "Objective"; }
};
