#pragma once

#include <string>

#include "engine/core/component.h"

namespace Engine {

class DiContainer;

// A scene component that adds bindings to the world's container. When a scene
// is built, the container runs every installer found in it (inactive objects
// included, depth first) before it injects anything.
class Installer : public Component {
public:
    virtual void InstallBindings(DiContainer& container) = 0;
    std::string TypeName() const override { return "Installer"; }
};

}  // namespace Engine
