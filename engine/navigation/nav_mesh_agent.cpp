/*
 * Each Update clears the velocity, then takes one straight step from the object's present position
 * toward the stored destination and records the velocity actually walked. SetDestination raises
 * the path flag that Update and RemainingDistance test and ResetPath clears. The goal is projected
 * again at each use, so an agent whose height has changed still walks level.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
constexpr float RAD_TO_DEG = 180.0f / 3.14159265358979f;
}

Vector3 NavMeshAgent::OnFloor(Vector3 point) const { return {point.x, GetTransform().Position().y, point.z}; }

bool NavMeshAgent::SetDestination(Vector3 destination) {
    if (!IsActiveAndEnabled()) return false;
    _destination = OnFloor(destination);
    _hasPath = true;
    return true;
}

float NavMeshAgent::RemainingDistance() const {
    return _hasPath ? Vector3::Distance(GetTransform().Position(), OnFloor(_destination)) : 0.0f;
}

void NavMeshAgent::ResetPath() {
    _hasPath = false;
    _velocity = {};
}

void NavMeshAgent::Warp(Vector3 position) {
    GetTransform().SetPosition(position);
    ResetPath();
}

void NavMeshAgent::Update() {
    _velocity = {};
    if (!_hasPath || _isStopped) return;
    Transform& t = GetTransform();
    Vector3 position = t.Position();
    Vector3 goal = OnFloor(_destination);
    Vector3 toGoal = goal - position;
    float distance = toGoal.Length();
    // With a stopping distance of zero or more, this return also keeps a zero distance out of the
    // division below.
    if (distance <= _stoppingDistance) {
        ResetPath();
        return;
    }
    float dt = GetWorld().GetClock().DeltaTime();
    // The path survives a frame without time; going on would divide by zero in the velocity.
    if (dt <= 0) return;
    Vector3 direction = toGoal / distance;
    // Walk no farther than the stopping point.
    float step = std::min(_speed * dt, distance - _stoppingDistance);
    t.SetPosition(position + direction * step);
    _velocity = direction * (step / dt);
    if (_updateRotation) {
        Vector3 forward = t.Forward();
        forward.y = 0;
        float current = std::atan2(forward.x, forward.z) * RAD_TO_DEG;
        float wanted = std::atan2(direction.x, direction.z) * RAD_TO_DEG;
        // The remainder picks the shorter way round: from 170 to -170 degrees, the difference of
        // -340 becomes +20.
        float delta = std::remainder(wanted - current, 360.0f);
        float turn = std::clamp(delta, -_angularSpeed * dt, _angularSpeed * dt);
        t.Rotate(Vector3::Up(), turn);
    }
    // Only the path is dropped here, so the arriving step's velocity stays readable until the next
    // Update.
    if (distance - step <= _stoppingDistance) _hasPath = false;
}

}  // namespace Engine
