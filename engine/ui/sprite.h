#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace Engine {

// A picture known by its asset path and pixel size. The renderer loads the
// pixels later from the path; the interface layer only needs the size.
struct Texture2D {
    std::string assetPath;  // relative to the assets folder, with extension
    int width = 0;
    int height = 0;
};

// A rectangle of a texture (pixels, origin bottom-left), its pivot as a
// fraction of the rectangle, and pixels per unit. Sprites are shared and
// immutable once made.
class Sprite {
public:
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                                Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // A sprite over the whole picture of the given asset path and size.
    static std::shared_ptr<const Sprite> FromPicture(const std::string& assetPath, int width, int height);

    const std::shared_ptr<const Texture2D>& Texture() const { return _texture; }
    Rect GetRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    // The texture's asset path without its extension (the name dumps show).
    std::string AssetName() const;

private:
    std::shared_ptr<const Texture2D> _texture;
    Rect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit = 100.0f;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Engine
