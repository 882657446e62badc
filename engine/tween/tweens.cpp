/*
 * Owns a world's tweens and steps them in the Tweens phase. Starting one takes the transform's
 * current value as its beginning and appends it to the list; RunPhase steps the list in order,
 * then drops whatever has ended. Ended tweens stay listed until that sweep, so counting and
 * killing test for activity first.
 */
#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace Engine {

Tweens::Tweens(World& world) : _world(world) {}

Tweens::~Tweens() = default;

Tween& Tweens::MoveLocal(Transform& target, Vector3 to, float duration) {
    return Start(target, TweenProperty::LocalPosition, target.LocalPosition(), to, duration);
}

Tween& Tweens::ScaleTo(Transform& target, Vector3 to, float duration) {
    return Start(target, TweenProperty::LocalScale, target.LocalScale(), to, duration);
}

Tween& Tweens::Start(Transform& target, TweenProperty property, Vector3 from, Vector3 to, float duration) {
    // Tween's constructor is private and open to this class as a friend; std::make_unique could
    // not call it.
    std::unique_ptr<Tween> tween(new Tween(target.Owner(), property, from, to, duration));
    tween->_ease = _settings.defaultEase;
    tween->_ignoreTimeScale = _settings.ignoreTimeScale;
    // The object lives on the heap, so the reference survives growth of the list, but not the
    // sweep after the tween ends.
    Tween& ref = *tween;
    _tweens.push_back(std::move(tween));
    return ref;
}

size_t Tweens::ActiveCount() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](auto& t) { return t->IsActive(); }));
}

int Tweens::Kill(const GameObject& target) {
    int killed = 0;
    // Only marks them: a callback may call this while RunPhase walks the list, and erasing would
    // shift its indices.
    for (auto& tween : _tweens) {
        if (tween->IsActive() && tween->Target() == &target) {
            tween->Kill();
            ++killed;
        }
    }
    return killed;
}

void Tweens::RunPhase(FramePhase phase) {
    // A nested run would erase elements under the outer loop.
    if (phase != FramePhase::Tweens || _stepping) return;
    _stepping = true;
    const Clock& clock = _world.GetClock();
    const float scaled = clock.DeltaTime();
    const float unscaled = clock.UnscaledDeltaTime();
    // Tweens started by a callback during this loop are appended and take
    // their first step next frame.
    const size_t count = _tweens.size();
    // Goes by index because a callback that starts a tween may reallocate the vector and
    // invalidate iterators.
    for (size_t i = 0; i < count; ++i) _tweens[i]->Step(scaled, unscaled);
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(), [](auto& t) { return !t->IsActive(); }),
                  _tweens.end());
    _stepping = false;
}

Tween& MoveLocal(Transform& target, Vector3 to, float duration) {
    return target.Owner().GetWorld().System<Tweens>().MoveLocal(target, to, duration);
}

Tween& ScaleTo(Transform& target, Vector3 to, float duration) {
    return target.Owner().GetWorld().System<Tweens>().ScaleTo(target, to, duration);
}

}  // namespace Engine
