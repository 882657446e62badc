#pragma once

#include <string>

#include "engine/core/component.h"

// Steers its object with the input axes: "Vertical" walks along its forward
// direction, "Horizontal" turns it about its own up axis, on scaled time.
class PlayerController : public Engine::Component {
public:
    static constexpr Engine::FrameHooks FRAME_HOOKS = Engine::FrameHooks::Update;

    float moveSpeed = 5;     // units per second at axis value 1
    float rotateSpeed = 720;  // degrees per second at axis value 1

    std::string TypeName() const override { return "PlayerController"; }

protected:
    void Update() override;

private:
    void Move();
    void Rotate();
};
