/*
 * Passes state names to the animator found at start; requests made before that do nothing.
 */
#include "gameplay/animation_controller.h"

#include "engine/core/game_object.h"

void AnimationController::Start() { animator = GetGameObject().GetComponent<Engine::Animator>(); }

void AnimationController::PlayAnimation(const std::string& animationName) {
    if (animator) animator->Play(animationName);
}
