#pragma once

#include <string>

#include "shell/position_animation_parameters.h"

// The page animation data file (assets/ui/page_animation.json): the slides'
// position sets and the animator's slide duration.
//
//   {"PageAnimatorDuration": 0.4,
//    "PositionAnimationParameters": {
//      "OpenAnimationParameter": {"AnimationStartPosition": [1, 0], "AnimationEndPosition": [0, 0]},
//      "CloseAnimationParameter": {...}, "ReturnOpenAnimationParameter": {...},
//      "ReturnCloseAnimationParameter": {...}, "AnimationDuration": 0.4}}
struct PageAnimationData {
    static constexpr float DEFAULT_DURATION = 0.4f;

    float pageAnimatorDuration = DEFAULT_DURATION;
    PositionAnimationParameters parameters = PositionAnimationParameters::SideSlides(DEFAULT_DURATION);
};

// Reads the data from JSON text. A file that is not a JSON object gives one
// error line and all defaults; a value that is missing or of the wrong shape
// gives one warning naming it, and only that value takes its default.
PageAnimationData ParsePageAnimationData(const std::string& json, const std::string& source);
// The same from a file; a file that cannot be read gives one error line and
// all defaults.
PageAnimationData ReadPageAnimationData(const std::string& path);
