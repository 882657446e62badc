#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

// Walks straight at its target until within attackRange (equal included),
// then "attacks" it every frame: a log line, no damage, no cool-down.
class EnemyAI : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Handle<Engine::GameObject> target;
    float moveSpeed = 3;
    float attackRange = 2;

    std::string TypeName() const override { return "EnemyAI"; }

protected:
    void Update() override;

private:
    void MoveTowardsTarget();
    void AttackTarget();
};
