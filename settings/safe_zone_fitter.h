#pragma once

#include "engine/core/component.h"

// Fits its object's rect into the screen's safe area on its first frame, by
// setting the anchors to the safe area's fractions of the screen. Offsets are
// left alone, so a rect with zero offsets fills the safe area. Later changes
// of the safe area are not followed.
class SafeZoneFitter : public Engine::Component {
public:
    std::string TypeName() const override { return "SafeZoneFitter"; }

protected:
    void Start() override;
};
