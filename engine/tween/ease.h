#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// Easing curves: a progress t in [0, 1] becomes an eased progress. Every
// curve maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress; t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

// "Linear", "InQuad", "OutQuad", ... as written in the enumeration, for
// settings files.
const char* EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Engine
