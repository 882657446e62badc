#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

// Homes in on its target and, within 0.1 of it, damages its HealthSystem (if
// any) and destroys itself. Without a live target it destroys itself.
class Projectile : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    float speed = 10;
    int damage = 20;

    void SetTarget(Engine::GameObject* newTarget) { target = newTarget; }
    Engine::GameObject* Target() const { return target.Get(); }

    std::string TypeName() const override { return "Projectile"; }

protected:
    void Update() override;

private:
    void HitTarget();

    Engine::Handle<Engine::GameObject> target;
};
