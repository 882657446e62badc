/*
 * Works out the visible part of a filled image and sizes the rect to the sprite. The rect and the
 * sprite are cut by the same share from the same side, so a partial fill crops the picture instead
 * of squeezing it.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"

namespace Engine {

void Image::SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

Engine::Rect Image::FilledLocalRect() const {
    Engine::Rect r = Rect().GetRect();
    if (_type != Type::Filled) return r;
    float width = r.width * _fillAmount;
    // The right edge stays put: x 10, width 200, filled 0.25 gives x 160, width 50.
    if (_fillOrigin == FillOrigin::Right) return {r.XMax() - width, r.y, width, r.height};
    return {r.x, r.y, width, r.height};
}

Engine::Rect Image::FilledSpriteRect() const {
    Engine::Rect r = _sprite ? _sprite->GetRect() : Engine::Rect{};
    if (_type != Type::Filled) return r;
    float width = r.width * _fillAmount;
    if (_fillOrigin == FillOrigin::Right) return {r.XMax() - width, r.y, width, r.height};
    return {r.x, r.y, width, r.height};
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    RectTransform& rect = Rect();
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, _sprite->GetRect().width);
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _sprite->GetRect().height);
}

}  // namespace Engine
