#pragma once

#include "engine/core/math.h"

// One slide: where a page is placed when the slide starts and where it ends,
// both in canvas sizes ((1, 0) is one canvas width to the right).
class PositionAnimationParameter {
public:
    PositionAnimationParameter() = default;
    PositionAnimationParameter(Engine::Vector2 start, Engine::Vector2 end) : _start(start), _end(end) {}

    Engine::Vector2 AnimationStartPosition() const { return _start; }
    Engine::Vector2 AnimationEndPosition() const { return _end; }

private:
    Engine::Vector2 _start;
    Engine::Vector2 _end;
};
