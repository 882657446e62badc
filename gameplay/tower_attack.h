#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

// Fires a homing projectile at most once per attackCooldown seconds, at the
// first "Enemy" that the physics sphere query around the tower lists (the
// query's order, not the nearest). While the cool-down runs it does not look.
class TowerAttack : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    Engine::Prefab projectilePrefab;  // carries a Projectile
    Engine::Handle<Engine::GameObject> firePoint;
    float attackCooldown = 2;
    float attackRange = 10;

    float NextAttackTime() const { return nextAttackTime; }
    std::string TypeName() const override { return "TowerAttack"; }

protected:
    void Update() override;

private:
    void Attack(Engine::GameObject& target);

    float nextAttackTime = 0;
};
