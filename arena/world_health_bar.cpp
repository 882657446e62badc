/*
 * Looks up the health once at start and touches the fill only when the part changes.
 */
#include "arena/world_health_bar.h"

#include <algorithm>

#include "gameplay/health_system.h"

namespace Arena {

void WorldHealthBar::Start() { _health = GetGameObject().GetComponentInParent<HealthSystem>(); }

void WorldHealthBar::Update() {
    if (!_health || !fill || _health->maxHealth <= 0) return;
    float part = std::clamp(static_cast<float>(_health->currentHealth) / _health->maxHealth, 0.0f, 1.0f);
    if (part == _shown) return;
    _shown = part;
    Engine::Transform& t = fill->GetTransform();
    Engine::Vector3 scale = t.LocalScale();
    Engine::Vector3 position = t.LocalPosition();
    t.SetLocalScale({width * part, scale.y, scale.z});
    // Shifting by half the lost width pins the left edge: width 2 at part 0.25 gives scale 0.5, x
    // -0.75, edge -1.
    t.SetLocalPosition({-width * (1 - part) / 2, position.y, position.z});
}

}  // namespace Arena
