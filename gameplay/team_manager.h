#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {
class GameObject;
}

// Puts players in a team: logs it and paints the player's renderer (its own
// material copy) in the team colour.
class TeamManager : public Engine::Component {
public:
    std::string teamName;
    Engine::Color teamColor;

    void AssignTeam(Engine::GameObject& player);

    std::string TypeName() const override { return "TeamManager"; }
};
