#pragma once

#include "engine/core/component.h"

// The open button of the installer page: a press hands the copied file
// (CurrentAddonPathToFileContainer) to the game. The result changes nothing
// on screen. Works with the Button on its own object (one is added when
// missing).
class AddonOpenerButton : public Engine::Component {
public:
    std::string TypeName() const override { return "AddonOpenerButton"; }

protected:
    void Awake() override;

private:
    // Throws NullReferenceException (the path as its message) when no path
    // has been stored; the click's guard writes it to the log.
    void Open();
};
