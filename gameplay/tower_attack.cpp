/*
 * Once the cool-down is over, searches the range each frame and fires a projectile from the fire
 * point at the first object tagged Enemy.
 */
#include "gameplay/tower_attack.h"

#include "engine/io/exceptions.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "gameplay/projectile.h"

void TowerAttack::Update() {
    float now = static_cast<float>(GetWorld().GetClock().GameTime());
    // The query has no effects, so it is skipped while no shot could follow.
    if (now < nextAttackTime) return;
    auto& physics = GetWorld().System<Engine::Physics>();
    for (Engine::Collider* collider : physics.OverlapSphere(GetTransform().Position(), attackRange)) {
        Engine::GameObject& object = collider->GetGameObject();
        // The tag is read from the collider's own object, so an untagged child of a tagged enemy
        // is passed over.
        if (object.Tag() != "Enemy") continue;
        Attack(object);
        // Set only after Attack returns, so a missing template or fire point, which throws, starts
        // no cool-down. A shot at 10 s with the default cool-down allows the next from 12 s on.
        nextAttackTime = now + attackCooldown;
        break;
    }
}

void TowerAttack::Attack(Engine::GameObject& target) {
    if (!projectilePrefab) throw Engine::ArgumentException("The template to copy (projectilePrefab) is not set");
    if (!firePoint) throw Engine::NullReferenceException("firePoint");
    Engine::Vector3 position = firePoint->GetTransform().Position();
    Engine::Quaternion rotation = firePoint->GetTransform().Rotation();
    Engine::GameObject& copy = GetWorld().Instantiate(projectilePrefab, nullptr, [&](Engine::GameObject& root) {
        root.GetTransform().SetPosition(position);
        root.GetTransform().SetRotation(rotation);
    });
    // A copy without a Projectile still appears at the fire point but gets no target.
    if (auto* projectile = copy.GetComponent<Projectile>()) projectile->SetTarget(&target);
}
