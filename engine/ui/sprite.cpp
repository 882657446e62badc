/*
 * Builds shared sprites that stay constant once handed out, and derives their names from the
 * texture's path. FromPicture wraps a path and size in a new texture and passes it to Create,
 * which fills in the fields.
 */
#include "engine/ui/sprite.h"

namespace Engine {

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, Rect rect, Vector2 pivot,
                                             float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->_texture = std::move(texture);
    sprite->_rect = rect;
    sprite->_pivot = pivot;
    // Zero or a negative scale falls back to 100, so the stored value is above zero.
    sprite->_pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromPicture(const std::string& assetPath, int width, int height) {
    auto texture = std::make_shared<Texture2D>(Texture2D{assetPath, width, height});
    return Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

std::string Sprite::AssetName() const {
    if (!_texture) return "";
    const std::string& path = _texture->assetPath;
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/icon" comes back whole, while
    // "ui/icon.png" gives "ui/icon".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

}  // namespace Engine
