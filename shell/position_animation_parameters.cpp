/*
 * Each slide covers one canvas width, so entering and leaving pages stay edge to edge.
 */
#include "shell/position_animation_parameters.h"

PositionAnimationParameters PositionAnimationParameters::SideSlides(float animationDuration) {
    return PositionAnimationParameters({{1, 0}, {0, 0}}, {{0, 0}, {-1, 0}}, {{-1, 0}, {0, 0}}, {{0, 0}, {1, 0}},
                                       animationDuration);
}
