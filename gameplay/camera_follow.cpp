/*
 * Eases an object towards a moving goal by a share of the gap.
 */
#include "gameplay/camera_follow.h"

#include "engine/core/world.h"

void CameraFollow::LateUpdate() {
    if (!target) return;
    Engine::Transform& t = GetTransform();
    Engine::Vector3 goal = target->GetTransform().Position() + offset;
    // followSpeed 5 over a 0.02 s frame gives 0.1; the clamp keeps a long frame from overshooting
    // the goal.
    float factor = Engine::Clamp01(followSpeed * GetWorld().GetClock().DeltaTime());
    t.SetPosition(Engine::Vector3::Lerp(t.Position(), goal, factor));
}
