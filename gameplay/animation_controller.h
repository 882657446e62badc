#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

// Plays named states on the animator of its own object, if it has one.
class AnimationController : public Engine::Component {
public:
    void PlayAnimation(const std::string& animationName);

    std::string TypeName() const override { return "AnimationController"; }

protected:
    void Start() override;

private:
    Engine::Handle<Engine::Animator> animator;
};
