#pragma once

#include <string>

#include "engine/core/math.h"

namespace Engine {

// How a renderer colours its shape. Shared between renderers until one of
// them asks for its own copy (MeshRenderer::GetMaterial).
struct Material {
    std::string name = "Default";
    Color color = Color::White();
};

}  // namespace Engine
