#pragma once

#include <string>

#include "engine/di/installer.h"

// Binds the scene's one ButtonSoundPlayer (inactive objects included) as a
// single instance, for every PlayButtonSoundOnClick.
class ButtonSoundPlayerInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "ButtonSoundPlayerInstaller"; }
};
