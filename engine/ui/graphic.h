#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Engine {

class RectTransform;

// Something drawn in a rect: an image or a text label. A graphic with
// RaycastTarget on catches the pointer (subject to canvas groups).
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // A multiplier set by selectables (a button's disabled or pressed look);
    // drawn colour = colour * tint. Kept apart so features' colours stay intact.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) {
        if (_tint != tint) ++_tintGeneration;
        _tint = tint;
    }
    // Bumped whenever a graphic's tint changes, so that buttons know when to
    // look at theirs again.
    static uint64_t TintGeneration() { return _tintGeneration; }
    Color DrawColor() const {
        return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
    }

    RectTransform& Rect() const;

protected:
    void Awake() override;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
    static inline uint64_t _tintGeneration = 1;
};

}  // namespace Engine
