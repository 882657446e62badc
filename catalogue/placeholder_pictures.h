#pragma once

#include "engine/ui/sprite.h"

namespace Engine {
class World;
}

// The application's own pictures shown where an add-on's picture is missing
// or has not arrived yet. Null when the asset itself is missing.
class PlaceholderPictures {
public:
    static constexpr const char* ICON = "pictures/placeholder_icon.png";
    static constexpr const char* SCREENSHOT = "pictures/placeholder_screenshot.png";

    PlaceholderPictures() = delete;

    static Engine::SpritePtr Icon(Engine::World& world);
    static Engine::SpritePtr Screenshot(Engine::World& world);
};
