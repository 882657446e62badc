/*
 * Moves one transform property from a start to an end value and runs a callback at most once.
 * Step, driven by frame deltas, and Complete, which jumps to the end, both finish by writing the
 * end value and calling Finish. Kill only raises the ended flag, which Step and Complete test
 * before anything else.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

// Frame times are floats: 24 frames of 1/60 s may sum to a hair under 0.4 s.
constexpr double END_TOLERANCE = 1e-5;

Vector3 Round(Vector3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

}  // namespace

// An infinite, NaN or non-positive duration becomes 0, so Step takes its finishing branch and does
// not divide by it.
Tween::Tween(GameObject& target, TweenProperty property, Vector3 from, Vector3 to, float duration)
    : _target(target), _property(property), _from(from), _to(to),
      _duration(std::isfinite(duration) && duration > 0 ? duration : 0) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    _snapping = snapping;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    _ignoreTimeScale = ignore;
    return *this;
}

void Tween::Kill() { _ended = true; }

void Tween::Complete() {
    if (_ended) return;
    if (!_target) {
        _ended = true;
        return;
    }
    _elapsed = _duration;
    Write(_to);
    Finish();
}

// Eased values outside [0, 1] overshoot: from 0 to 10, 1.1 gives 11.
Vector3 Tween::ValueAt(float eased) const { return _from + (_to - _from) * eased; }

void Tween::Write(Vector3 value) {
    GameObject* target = _target.Get();
    if (!target) return;
    if (_snapping) value = Round(value);
    Transform& transform = target->GetTransform();
    if (_property == TweenProperty::LocalPosition)
        transform.SetLocalPosition(value);
    else
        transform.SetLocalScale(value);
}

void Tween::Finish() {
    // Set before the callback runs, so a Complete call from inside it returns at once.
    _ended = true;
    _completed = true;
    if (_onComplete) {
        // Moved out first: the callback may start or kill tweens.
        auto callback = std::move(_onComplete);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        _onComplete = nullptr;
        World::RunGuarded(callback);
    }
}

bool Tween::Step(float scaledDelta, float unscaledDelta) {
    if (_ended) return false;
    if (!_target) {
        _ended = true;  // target destroyed: stop quietly
        return false;
    }
    _elapsed += _ignoreTimeScale ? unscaledDelta : scaledDelta;
    if (_elapsed + END_TOLERANCE >= _duration) {
        _elapsed = _duration;
        // Writes the stored end value, which avoids the rounding error of an interpolated one.
        Write(_to);
        Finish();
        return false;
    }
    Write(ValueAt(Evaluate(_ease, static_cast<float>(_elapsed / _duration))));
    return true;
}

}  // namespace Engine
