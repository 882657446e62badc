/*
 * Assembles interface objects from a parent, a rect and one graphic component. The child builders
 * create the object and its rect, the label and image builders add a component to an object they
 * are given, and AddPanel chains the two. The returned references let the caller adjust the result
 * further.
 */
#include "engine/ui/ui_kit.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Engine {

GameObject& AddUiChild(GameObject& parent, const std::string& name) {
    GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    // Called for the rect it gives the new object; the returned reference is not needed.
    RectTransform::Of(object);
    return object;
}

GameObject& AddFillingChild(GameObject& parent, const std::string& name) {
    GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    RectTransform::Of(object).Stretch();
    return object;
}

Text& AddLabel(GameObject& object, const std::string& text, const LabelStyle& style) {
    auto& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(style.fontSize);
    label.SetAlignment(style.alignment);
    label.SetColor(style.color);
    label.SetBold(style.bold);
    label.SetBestFit(style.bestFitMinSize);
    // UiTree::HitTest considers only graphics that are raycast targets, so a label never hides the
    // button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

Image& AddSolidImage(GameObject& object, Color color, PointerCatch pointer) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    // An image that lets the pointer through is still visited, but HitTest keeps the hit found
    // below it.
    image.SetRaycastTarget(pointer == PointerCatch::Catches);
    return image;
}

Image& AddPanel(GameObject& parent, const std::string& name, Color color, PointerCatch pointer) {
    return AddSolidImage(AddUiChild(parent, name), color, pointer);
}

}  // namespace Engine
