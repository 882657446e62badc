#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class EnemyAI;
class RespawnSystem;

namespace Arena {

class ArenaReferee;

// The chaser's blows. EnemyAI only announces its attacks; this hits the
// target's HealthSystem for `damage` every `strikeInterval` seconds of game
// time while the target is within the AI's attack range. A blow that would
// leave no health knocks the target out instead: its health is restored
// and the RespawnSystem brings it back at the respawn point, and the referee
// hears of it. From the knock-out on, and while the target is hidden, the
// AI is given no target, so it neither chases nor announces attacks on
// nobody; it picks the target up again once shown.
class EnemyStrike : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    int damage = 20;
    float strikeInterval = 1;
    Engine::Handle<RespawnSystem> respawn;
    Engine::Handle<ArenaReferee> referee;

    // Stops chasing for good (the game is over).
    void StandDown();

    std::string TypeName() const override { return "EnemyStrike"; }

protected:
    void Start() override;
    void Update() override;

private:
    void Strike(Engine::GameObject& target);

    Engine::Handle<EnemyAI> _ai;
    Engine::Handle<Engine::GameObject> _quarry;
    double _nextStrike = 0;
};

}  // namespace Arena
