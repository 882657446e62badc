#pragma once

#include "engine/di/installer.h"

// The composition root's installers: each binds one type, as a single
// instance, to the one component of that type in the scene (inactive
// objects included).

class PageAnimatorInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "PageAnimatorInstaller"; }
};

class PageOpenerInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "PageOpenerInstaller"; }
};

class PageProviderInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override;
    std::string TypeName() const override { return "PageProviderInstaller"; }
};
