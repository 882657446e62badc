#pragma once

#include <string>

#include "engine/core/component.h"

// On a button's object: its click opens the application's store page.
class RateUsButton : public Engine::Component {
public:
    std::string TypeName() const override { return "RateUsButton"; }

protected:
    void Awake() override;
};
