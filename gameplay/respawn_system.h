#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/schedule/routine.h"

// Hides a player, waits respawnDelay seconds of game time and brings it back
// at the respawn point's position (its rotation unchanged). Every call runs
// its own routine.
class RespawnSystem : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> respawnPoint;
    float respawnDelay = 5;

    void Respawn(Engine::GameObject& player);

    std::string TypeName() const override { return "RespawnSystem"; }

private:
    Engine::Routine RespawnCoroutine(Engine::Handle<Engine::GameObject> player);
};
