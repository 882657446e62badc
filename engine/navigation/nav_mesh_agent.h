#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

// An agent that walks its object to a destination over an open, flat floor.
//
// The floor is the horizontal plane at the agent's own height: a destination
// is projected onto it (its height is ignored), and the path is the straight
// line to it. There are no obstacles on this floor: the agent does not steer
// around colliders or other agents and walks through them. Movement runs in
// the agent's Update on scaled time at `Speed()` units per second (no
// acceleration), turning the object to face where it walks at
// `AngularSpeed()` degrees per second when rotation updates are on; it stops
// when it is within `StoppingDistance()` of the destination.
class NavMeshAgent : public Component {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    float AngularSpeed() const { return _angularSpeed; }
    void SetAngularSpeed(float degreesPerSecond) { _angularSpeed = degreesPerSecond; }
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool on) { _updateRotation = on; }
    bool IsStopped() const { return _isStopped; }
    // A stopped agent keeps its path but does not move.
    void SetStopped(bool stopped) { _isStopped = stopped; }

    // Starts walking to the destination (on the floor). Returns false, and
    // keeps its state, when the agent is not enabled on an active object.
    bool SetDestination(Vector3 destination);
    Vector3 Destination() const { return _destination; }
    bool HasPath() const { return _hasPath; }
    // Straight-line distance to the destination on the floor; 0 without a path.
    float RemainingDistance() const;
    Vector3 Velocity() const { return _velocity; }
    void ResetPath();
    // Moves the agent at once, dropping its path.
    void Warp(Vector3 position);

    std::string TypeName() const override { return "NavMeshAgent"; }

protected:
    void Update() override;

private:
    Vector3 OnFloor(Vector3 point) const;

    float _speed = 3.5f;
    float _angularSpeed = 120;
    float _stoppingDistance = 0;
    bool _updateRotation = true;
    bool _isStopped = false;
    bool _hasPath = false;
    Vector3 _destination;
    Vector3 _velocity;
};

}  // namespace Engine
