/*
 * Maps between world x/z and screen pixels around the camera's position, with one scale for both
 * axes.
 */
#include "engine/world_render/orthographic_camera.h"

#include "engine/core/game_object.h"
#include "engine/world_render/world_render_index.h"

namespace Engine {

void OrthographicCamera::SetOrthographicSize(float halfHeight) {
    // Keeps the divisor in PixelsPerUnit() above zero.
    if (halfHeight > 0) _size = halfHeight;
}

Vector2 OrthographicCamera::WorldToScreen(Vector3 world, Vector2 screenSize) const {
    Vector3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit(screenSize.y);
    // With size 5 and a screen 1000 high, a unit is 100 pixels, so a point 2 units right of the
    // eye lands 200 pixels right of the centre.
    return {screenSize.x / 2 + (world.x - eye.x) * ppu, screenSize.y / 2 + (world.z - eye.z) * ppu};
}

Vector3 OrthographicCamera::ScreenToWorld(Vector2 screen, Vector2 screenSize, float floorY) const {
    Vector3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit(screenSize.y);
    return {eye.x + (screen.x - screenSize.x / 2) / ppu, floorY, eye.z + (screen.y - screenSize.y / 2) / ppu};
}

OrthographicCamera* OrthographicCamera::Find(World& world) { return WorldRenderIndex::Of(world).Camera(); }

}  // namespace Engine
