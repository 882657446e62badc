#pragma once

#include "shell/position_animation_parameter.h"

// The settings asset of the page slides: one position set for each of the
// four slides. AnimationDuration is carried by the asset but the slides take
// theirs from PageAnimator.
class PositionAnimationParameters {
public:
    PositionAnimationParameters() = default;
    PositionAnimationParameters(PositionAnimationParameter open, PositionAnimationParameter close,
                                PositionAnimationParameter returnOpen, PositionAnimationParameter returnClose,
                                float animationDuration)
        : _open(open), _close(close), _returnOpen(returnOpen), _returnClose(returnClose),
          _animationDuration(animationDuration) {}

    const PositionAnimationParameter& OpenAnimationParameter() const { return _open; }
    const PositionAnimationParameter& CloseAnimationParameter() const { return _close; }
    const PositionAnimationParameter& ReturnOpenAnimationParameter() const { return _returnOpen; }
    const PositionAnimationParameter& ReturnCloseAnimationParameter() const { return _returnClose; }
    float AnimationDuration() const { return _animationDuration; }

    // Forward pages enter from the right and leave to the left; going back
    // they enter from the left and leave to the right.
    static PositionAnimationParameters SideSlides(float animationDuration);

private:
    PositionAnimationParameter _open;
    PositionAnimationParameter _close;
    PositionAnimationParameter _returnOpen;
    PositionAnimationParameter _returnClose;
    float _animationDuration = 0;
};
