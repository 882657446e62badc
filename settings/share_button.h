#pragma once

#include <string>

#include "engine/core/component.h"

// On a button's object: its click offers the store page address to other
// applications through the system share sheet, a new sheet on every press.
class ShareButton : public Engine::Component {
public:
    std::string TypeName() const override { return "ShareButton"; }

protected:
    void Awake() override;

private:
    void ShowBoxShareWith();
};
