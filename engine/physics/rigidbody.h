#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/enabled_set.h"
#include "engine/core/math.h"

namespace Engine {

// Axes a rigid body may not move along or turn about (bit flags).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

// A body that the physics system moves by its velocity (and gravity, when on)
// on scaled time, at the start of each frame. Bodies do not push each other:
// the system reports contacts but resolves no collisions. Colliders on its
// object and below it belong to it; a pair of colliders reports contacts only
// when at least one of the two belongs to a rigid body.
class Rigidbody : public Component {
public:
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool on) { _useGravity = on; }
    // A kinematic body is moved only by its transform.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic) { _isKinematic = kinematic; }
    RigidbodyConstraints Constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 Velocity() const { return _velocity; }
    void SetVelocity(Vector3 velocity);
    // Degrees per second about the world axes.
    Vector3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vector3 degreesPerSecond);

    // One step of motion; the physics system calls it every frame.
    void Integrate(float deltaTime, Vector3 gravity);

    std::string TypeName() const override { return "Rigidbody"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    Vector3 ApplyPositionConstraints(Vector3 v) const;
    Vector3 ApplyRotationConstraints(Vector3 w) const;

    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    Vector3 _velocity;
    Vector3 _angularVelocity;
    EnabledSlot _enabledSlot;  // among the physics system's enabled bodies, by the order they woke
};

}  // namespace Engine
