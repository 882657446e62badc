#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace Engine {

class GameObject;
class Transform;
class Tweens;

enum class TweenProperty { LocalPosition, LocalScale };

// One running tween of a transform's local position or scale, from its value
// when the tween was started to a target value over a duration. Made by
// Tweens; the service owns it. The reference returned by MoveLocal/ScaleTo is
// for configuring it in the same call (builder style); to keep it, hold a
// Handle<Tween>, which reads empty once the tween has ended and been removed.
//
// Lifecycle: a tween takes its first step in the Tweens phase of the frame in
// which it was started (or of the next frame when started during that
// phase), advancing by that frame's delta time. When the elapsed time reaches
// the duration it writes the end value, ends and runs its completion
// callback. If its target object has been destroyed it ends quietly, without
// writing and without the callback.
class Tween : public LiveObject {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    // Runs once, after the end value has been written. Replaces an earlier one.
    Tween& OnComplete(std::function<void()> callback);
    // Rounds every written component to the nearest whole unit.
    Tween& SetSnapping(bool snapping);
    // True: advances by unscaled frame time.
    Tween& SetIgnoreTimeScale(bool ignore);

    // Ends the tween where it stands, without the completion callback.
    void Kill();
    // Ends the tween at once at its end value and runs the callback.
    void Complete();

    // Not yet ended (completed, killed or stopped by its target's destruction).
    bool IsActive() const { return !_ended; }
    bool IsCompleted() const { return _completed; }

    TweenProperty Property() const { return _property; }
    Ease GetEase() const { return _ease; }
    bool Snapping() const { return _snapping; }
    bool IgnoresTimeScale() const { return _ignoreTimeScale; }
    float Duration() const { return _duration; }
    float Elapsed() const { return static_cast<float>(_elapsed); }
    Vector3 StartValue() const { return _from; }
    Vector3 EndValue() const { return _to; }
    // The target object, or nullptr once it is destroyed.
    GameObject* Target() const { return _target.Get(); }

private:
    friend class Tweens;
    Tween(GameObject& target, TweenProperty property, Vector3 from, Vector3 to, float duration);

    // Advances by dt seconds; returns false once the tween has ended.
    bool Step(float scaledDelta, float unscaledDelta);
    void Write(Vector3 value);
    Vector3 ValueAt(float easedProgress) const;
    void Finish();

    Handle<GameObject> _target;
    TweenProperty _property;
    Vector3 _from;
    Vector3 _to;
    float _duration;
    double _elapsed = 0;
    Ease _ease = Ease::OutQuad;
    bool _snapping = false;
    bool _ignoreTimeScale = false;
    bool _ended = false;
    bool _completed = false;
    std::function<void()> _onComplete;
};

}  // namespace Engine
