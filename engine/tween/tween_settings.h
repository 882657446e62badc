#pragma once

#include "engine/tween/ease.h"

namespace Engine {

// Settings of a world's tweening service, read when a tween is started: a
// tween takes the default easing and time mode in force at that moment.
struct TweenSettings {
    Ease defaultEase = Ease::OutQuad;
    // False: tweens follow scaled game time (time scale 0 freezes them).
    // True: they follow real (unscaled) frame time.
    bool ignoreTimeScale = false;
};

}  // namespace Engine
