/*
 * Wraps a whole texture in a sprite, taking the rectangle from the texture's own size, so no part
 * is cropped away.
 */
#include "catalogue/texture_2d_converter_to_sprite.h"

#include "engine/io/exceptions.h"

Engine::SpritePtr Texture2DConverterToSprite::Convert(const std::shared_ptr<const Engine::Texture2D>& texture) {
    if (!texture) throw Engine::NullReferenceException("texture");
    Engine::Rect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f);
}
