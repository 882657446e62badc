#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine {

// A sprite (or a plain colour without one) stretched over its rect. The
// filled type shows the part `fillAmount` of it, horizontally from the origin.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillOrigin { Left, Right };

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    Type GetType() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillOrigin GetFillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { _fillOrigin = origin; }
    // Clamped to [0, 1]; only Filled images use it when drawn.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // The part of the rect (local space) that is drawn, given the fill.
    Engine::Rect FilledLocalRect() const;
    // The part of the sprite (texture pixels) that is drawn, given the fill.
    Engine::Rect FilledSpriteRect() const;
    // Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    std::string TypeName() const override { return "Image"; }

private:
    SpritePtr _sprite;
    Type _type = Type::Simple;
    FillOrigin _fillOrigin = FillOrigin::Left;
    float _fillAmount = 1.0f;
};

}  // namespace Engine
