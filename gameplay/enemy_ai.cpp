/*
 * Measures the distance to the target each frame and either steps closer or attacks, not both.
 */
#include "gameplay/enemy_ai.h"

#include "engine/core/world.h"
#include "engine/io/log.h"
#include "gameplay/kit_math.h"

void EnemyAI::Update() {
    // Also guards the two helpers below, which use target without a test of their own.
    if (!target) return;
    float distance = Engine::Vector3::Distance(GetTransform().Position(), target->GetTransform().Position());
    if (distance > attackRange)
        MoveTowardsTarget();
    else
        AttackTarget();
}

void EnemyAI::MoveTowardsTarget() {
    Engine::Transform& t = GetTransform();
    Engine::Vector3 direction = KitMath::UnitOrZero(target->GetTransform().Position() - t.Position());
    // The direction has unit length, so the step depends on speed and frame time alone: 3 x 0.02 s
    // = 0.06 units.
    t.SetPosition(t.Position() + direction * (moveSpeed * GetWorld().GetClock().DeltaTime()));
}

void EnemyAI::AttackTarget() {
    Engine::Log::Info(GetGameObject().Name() + " is attacking " + target->Name() + "!");
}
