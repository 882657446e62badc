#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class World;

// A camera that looks straight down on the world (along -y) with no
// perspective: the screen's right is the world's +x and the screen's up is
// the world's +z, whatever the camera object's rotation. Its object's x and
// z are the centre of the view; height does not zoom. `OrthographicSize()`
// is half the visible height in world units, so one world unit covers
// screenHeight / (2 * size) pixels.
class OrthographicCamera : public Component {
public:
    float OrthographicSize() const { return _size; }
    // Sizes of 0 or less are refused (kept as they were).
    void SetOrthographicSize(float halfHeight);
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }

    float PixelsPerUnit(float screenHeight) const { return screenHeight / (2 * _size); }
    // Screen pixels, origin bottom-left, of a world point (its height ignored).
    Vector2 WorldToScreen(Vector3 world, Vector2 screenSize) const;
    // The point on the floor at height `floorY` under a screen point.
    Vector3 ScreenToWorld(Vector2 screen, Vector2 screenSize, float floorY = 0) const;

    // The camera the world is drawn with: the first enabled one on an active
    // object, depth first; null when there is none.
    static OrthographicCamera* Find(World& world);

    std::string TypeName() const override { return "OrthographicCamera"; }

private:
    float _size = 5;
    Color _background = Color::Black();
};

}  // namespace Engine
