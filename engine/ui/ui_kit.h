#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"

namespace Engine {

class GameObject;
class Image;

// The few pieces every interface is built from: objects with a rect, labels
// and plain coloured panels. Each builder sets the whole look it is given,
// so two screens built from the same style look the same.

// How a label looks.
struct LabelStyle {
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Color::White();
    bool bold = false;
    int bestFitMinSize = 0;  // above 0: shrinks down to this size to fit its rect
};

// Whether an image takes the pointer's taps or lets them through to what lies below.
enum class PointerCatch { Catches, PassesThrough };

// A new child of `parent` with a rect at its defaults (centred, 100 by 100).
GameObject& AddUiChild(GameObject& parent, const std::string& name);
// A new child of `parent` with a rect that fills it.
GameObject& AddFillingChild(GameObject& parent, const std::string& name);

// Puts a label showing `text` on `object`. Labels never take the pointer, so
// a tap goes to the button or panel they sit on.
Text& AddLabel(GameObject& object, const std::string& text, const LabelStyle& style);

// Puts a plain image of one colour on `object`.
Image& AddSolidImage(GameObject& object, Color color, PointerCatch pointer = PointerCatch::Catches);
// A new child of `parent` (a rect at its defaults) with a plain image of one colour.
Image& AddPanel(GameObject& parent, const std::string& name, Color color,
                PointerCatch pointer = PointerCatch::Catches);

}  // namespace Engine
