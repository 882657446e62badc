#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "shell/position_animation_parameters.h"

namespace Engine {
class RectTransform;
class Tween;
}  // namespace Engine

// Slides pages in and out. A scene component on the canvas that holds the
// pages; positions are fractions of that canvas's size, read at each call.
// Every slide runs AnimationDuration seconds with the tweening service's
// default easing and time mode; a closing slide destroys its page's object
// when it completes.
class PageAnimator : public Engine::Component {
public:
    PageAnimator() = default;
    PageAnimator(PositionAnimationParameters parameters, float animationDuration)
        : _positionAnimationParameters(parameters) {
        SetAnimationDuration(animationDuration);
    }

    // Editor values; the duration is at least 0.
    void SetAnimationDuration(float seconds) { _animationDuration = seconds < 0 ? 0 : seconds; }
    float AnimationDuration() const { return _animationDuration; }
    const PositionAnimationParameters& Parameters() const { return _positionAnimationParameters; }

    void Open(Engine::RectTransform& pageRect);
    void Close(Engine::RectTransform& pageRect);
    void ReturnOpen(Engine::RectTransform& pageRect);
    void ReturnClose(Engine::RectTransform& pageRect);

    std::string TypeName() const override { return "PageAnimator"; }

protected:
    void Awake() override;

private:
    void PlaceAtStart(Engine::RectTransform& rect, const PositionAnimationParameter& parameter);
    void CloseWith(Engine::RectTransform& rect, const PositionAnimationParameter& parameter);
    Engine::Tween& StartAnimation(Engine::RectTransform& rect, const PositionAnimationParameter& parameter);
    Engine::Vector3 Scaled(Engine::Vector2 position) const;
    Engine::Vector2 GetCanvasSize() const;

    float _animationDuration = 0;
    PositionAnimationParameters _positionAnimationParameters;
    Engine::Handle<Engine::RectTransform> _canvasRect;
};
