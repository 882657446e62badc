/*
 * Ties a collider's life to the world's physics system: waking registers it, and the later hooks
 * report enabling, disabling and destruction. The state queries read the object and its parents
 * afresh on each call.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody>(); }

bool Collider::IsSimulated() const {
    const GameObject& object = GetGameObject();
    // The walk up the parents comes last, so a disabled or inactive collider skips it.
    return Enabled() && object.ActiveInHierarchy() && !IsBeingDestroyed(object);
}

bool Collider::IsBeingDestroyed(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o->IsDestroyQueued()) return true;
    return false;
}

void Collider::Awake() { GetWorld().System<Physics>().Register(*this); }

void Collider::OnEnable() { GetWorld().System<Physics>().OnColliderEnabled(*this); }

void Collider::OnDisable() {
    // The lookup may find no physics system, and then there is nothing to tell.
    if (Physics* physics = GetWorld().FindSystem<Physics>()) physics->OnColliderDisabled(*this);
}

void Collider::OnDestroy() {
    if (Physics* physics = GetWorld().FindSystem<Physics>()) physics->OnColliderDestroyed(*this);
}

}  // namespace Engine
