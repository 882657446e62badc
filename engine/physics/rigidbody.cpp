/*
 * Keeps a body's linear and angular velocity clear of frozen axes and turns them into motion. The
 * setters, constraint changes and the gravity step pass through the same two filters. Waking
 * registers the body with the world's physics system, and the enable hooks tell that system when
 * it starts and stops.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace Engine {

void Rigidbody::Awake() { GetWorld().System<Physics>().Register(*this); }

void Rigidbody::OnEnable() { GetWorld().System<Physics>().OnBodyEnabled(*this); }

void Rigidbody::OnDisable() {
    if (Physics* physics = GetWorld().FindSystem<Physics>()) physics->OnBodyDisabled(*this);
}

// Motion along a newly frozen axis is discarded, so lifting the constraint later leaves that axis
// at zero.
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    _velocity = ApplyPositionConstraints(_velocity);
    _angularVelocity = ApplyRotationConstraints(_angularVelocity);
}

void Rigidbody::SetVelocity(Vector3 velocity) { _velocity = ApplyPositionConstraints(velocity); }

void Rigidbody::SetAngularVelocity(Vector3 degreesPerSecond) {
    _angularVelocity = ApplyRotationConstraints(degreesPerSecond);
}

Vector3 Rigidbody::ApplyPositionConstraints(Vector3 v) const {
    if (HasConstraint(_constraints, RigidbodyConstraints::FreezePositionX)) v.x = 0;
    if (HasConstraint(_constraints, RigidbodyConstraints::FreezePositionY)) v.y = 0;
    if (HasConstraint(_constraints, RigidbodyConstraints::FreezePositionZ)) v.z = 0;
    return v;
}

Vector3 Rigidbody::ApplyRotationConstraints(Vector3 w) const {
    if (HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationX)) w.x = 0;
    if (HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationY)) w.y = 0;
    if (HasConstraint(_constraints, RigidbodyConstraints::FreezeRotationZ)) w.z = 0;
    return w;
}

void Rigidbody::Integrate(float deltaTime, Vector3 gravity) {
    if (_isKinematic || deltaTime <= 0) return;
    // Velocity changes before position uses it: from rest, 0.1 s at -9.81 gives -0.981 and a move
    // of -0.0981 in the same step. Gravity could push along a frozen axis, hence the filter.
    if (_useGravity) _velocity = ApplyPositionConstraints(_velocity + gravity * deltaTime);
    Transform& t = GetTransform();
    if (_velocity.SqrLength() > 0) t.SetPosition(t.Position() + _velocity * deltaTime);
    float degreesPerSecond = _angularVelocity.Length();
    if (degreesPerSecond > 0) t.Rotate(_angularVelocity / degreesPerSecond, degreesPerSecond * deltaTime);
}

}  // namespace Engine
