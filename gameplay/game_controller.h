#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

// The game's score. One controller lives at a time: a second one destroys
// its own object at creation. The live one survives scene loads.
class GameController : public Engine::Component {
public:
    // The single live instance; reads empty once it is destroyed.
    static inline Engine::Handle<GameController> instance;

    int score = 0;

    void AddScore(int amount);

    std::string TypeName() const override { return "GameController"; }

protected:
    void Awake() override;
};
