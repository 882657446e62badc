/*
 * Steps towards the target's present position each frame, then tests for a hit from the new place.
 */
#include "gameplay/projectile.h"

#include "engine/core/world.h"
#include "gameplay/health_system.h"
#include "gameplay/kit_math.h"

namespace {
// The comparison is strict, so a gap equal to this is not yet a hit.
constexpr float HIT_DISTANCE = 0.1f;
}

void Projectile::Update() {
    if (!target) {
        GetWorld().Destroy(GetGameObject());
        // Destroy does not end this method; the return keeps the empty target from being used
        // below.
        return;
    }
    Engine::Transform& t = GetTransform();
    Engine::Vector3 goal = target->GetTransform().Position();
    Engine::Vector3 direction = KitMath::UnitOrZero(goal - t.Position());
    t.SetPosition(t.Position() + direction * (speed * GetWorld().GetClock().DeltaTime()));
    if (Engine::Vector3::Distance(t.Position(), goal) < HIT_DISTANCE) HitTarget();
}

void Projectile::HitTarget() {
    // A target without a HealthSystem takes no damage, but the projectile is still used up.
    if (auto* health = target->GetComponent<HealthSystem>()) health->TakeDamage(damage);
    GetWorld().Destroy(GetGameObject());
}
