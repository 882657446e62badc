#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class HealthSystem;

namespace Arena {

class ArenaReferee;

// The reward for bringing its object's health to 0: when the object is
// destroyed with no health left (not when a scene load clears it), the
// referee hears of the kill. `killer` names whom the score table credits:
// the tower's shots unless the shockwave dealt the last blow.
class Bounty : public Engine::Component {
public:
    Engine::Handle<ArenaReferee> referee;
    int gold = 10;
    int experience = 25;
    bool countsForVictory = true;  // minions do, the chasing enemy does not
    std::string killer = "Tower";

    std::string TypeName() const override { return "Bounty"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Handle<HealthSystem> _health;
};

}  // namespace Arena
