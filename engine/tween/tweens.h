#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_settings.h"

namespace Engine {

class Transform;

// The world's tweening service (World::System<Tweens>()), stepped in the
// Tweens phase of every frame. Tweens step in the order they were started;
// several may run on one target at once, and since each writes its value in
// turn the one started last wins. New tweens take the easing and time mode
// of Settings() at the moment they are started.
class Tweens : public FrameSystem {
public:
    explicit Tweens(World& world);
    ~Tweens() override;

    // Moves the transform's local position from its current value to `to`.
    Tween& MoveLocal(Transform& target, Vector3 to, float duration);
    // Scales the transform's local scale from its current value to `to`.
    Tween& ScaleTo(Transform& target, Vector3 to, float duration);

    TweenSettings& Settings() { return _settings; }
    const TweenSettings& Settings() const { return _settings; }

    // Tweens not yet ended.
    size_t ActiveCount() const;
    // Kills every running tween on the object (no callbacks); returns how many.
    int Kill(const GameObject& target);

    void RunPhase(FramePhase phase) override;

private:
    Tween& Start(Transform& target, TweenProperty property, Vector3 from, Vector3 to, float duration);

    World& _world;
    TweenSettings _settings;
    std::vector<std::unique_ptr<Tween>> _tweens;  // in start order
    bool _stepping = false;
};

// Shorthands on the target's world.
Tween& MoveLocal(Transform& target, Vector3 to, float duration);
Tween& ScaleTo(Transform& target, Vector3 to, float duration);

}  // namespace Engine
