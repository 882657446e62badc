/*
 * Builds the placeholder sprites from the application's assets, whose size is read anew at each
 * call.
 */
#include "catalogue/placeholder_pictures.h"

#include "catalogue/picture_size.h"
#include "engine/core/world.h"
#include "engine/io/app_paths.h"

namespace {

// The size is read through the full path, while the sprite gets the relative one; no readable size
// gives null.
Engine::SpritePtr FromAssets(Engine::World& world, const char* assetPath) {
    auto size = ReadPictureSize(Engine::CombinePath(world.Paths().assetsPath, assetPath));
    return size ? Engine::Sprite::FromPicture(assetPath, size->width, size->height) : nullptr;
}

}  // namespace

Engine::SpritePtr PlaceholderPictures::Icon(Engine::World& world) { return FromAssets(world, ICON); }

Engine::SpritePtr PlaceholderPictures::Screenshot(Engine::World& world) { return FromAssets(world, SCREENSHOT); }
