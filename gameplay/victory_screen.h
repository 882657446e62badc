#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

// Shows the victory panel and stops scaled time; restarting loads the scene
// the run started with (build index 0).
class VictoryScreen : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> victoryScreen;

    void ShowVictoryScreen();
    void RestartGame();

    std::string TypeName() const override { return "VictoryScreen"; }
};
