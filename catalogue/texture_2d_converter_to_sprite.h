#pragma once

#include <memory>

#include "engine/ui/sprite.h"

// Makes sprites from whole pictures (native advertisement images, for one).
class Texture2DConverterToSprite {
public:
    Texture2DConverterToSprite() = delete;

    // A new sprite over the rectangle (0, 0, width, height) of the texture,
    // pivot at the centre, 100 pixels per unit. The sprite always covers the
    // full rectangle (this engine draws sprites as plain quads, so there is no
    // mesh or extrusion to choose). Throws NullReferenceException for no texture.
    static Engine::SpritePtr Convert(const std::shared_ptr<const Engine::Texture2D>& texture);
};
