/*
 * Builds interface objects in code by one pattern: create a child under a parent, give it a
 * rectangle, then add its image, text or control. Corner-placed pieces get their rectangle from
 * Place, while fills and captions stretch with the box around them. Each builder returns the part
 * a caller goes on to work with, such as the slider or the button.
 */
#include "arena/ui_pieces.h"

namespace Arena::Ui {

using namespace Engine;

RectTransform& Place(GameObject& object, Vector2 corner, Vector2 offset, Vector2 size) {
    RectTransform& rect = RectTransform::Of(object);
    // Equal anchors make the size delta the box's full size, and the matching pivot makes the
    // offset move that same corner: corner {1, 1} with offset {-20, -20} leaves 20 pixels to the
    // parent's right and top edges.
    rect.SetAnchorMin(corner);
    rect.SetAnchorMax(corner);
    rect.SetPivot(corner);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

Text& Label(const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
            const std::string& text, int fontSize, TextAnchor alignment, bool bold) {
    GameObject& object = AddUiChild(parent, name);
    Place(object, corner, offset, size);
    return AddLabel(object, text, {.fontSize = fontSize, .alignment = alignment, .bold = bold});
}

Slider& Bar(const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
            Color fillColor) {
    GameObject& object = AddUiChild(parent, name);
    Place(object, corner, offset, size);
    // Back and fill both let pointers through, so a bar does not block what lies under it.
    AddSolidImage(object, BAR_BACK, PointerCatch::PassesThrough);
    GameObject& fill = AddUiChild(object, "Fill");
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.Stretch();
    AddSolidImage(fill, fillColor, PointerCatch::PassesThrough);
    Slider& slider = object.AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(&fillRect);
    slider.SetMaxValue(100);
    // Starts full; values on another scale need their own maximum set too.
    slider.SetValue(100);
    return slider;
}

Button& TextButton(const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
                   const std::string& caption, int fontSize) {
    GameObject& object = AddUiChild(parent, name);
    Place(object, corner, offset, size);
    AddSolidImage(object, ACCENT);
    Button& button = object.AddComponent<Button>();
    GameObject& label = AddFillingChild(object, "Text");
    AddLabel(label, caption, {.fontSize = fontSize, .bold = true});
    return button;
}

InputField& TextField(const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
                      const std::string& placeholder) {
    GameObject& object = AddUiChild(parent, name);
    Place(object, corner, offset, size);
    AddSolidImage(object, Color::Rgb(240, 242, 248));
    InputField& field = object.AddComponent<InputField>();
    field.SetCharacterLimit(60);
    auto inner = [&](const std::string& labelName, const std::string& text, Color color) -> Text& {
        GameObject& label = AddUiChild(object, labelName);
        RectTransform& rect = RectTransform::Of(label);
        rect.Stretch();
        // On a stretched rectangle the size delta adds to the parent's size: a field 600 wide
        // leaves 560 for the text.
        rect.SetSizeDelta({-40, 0});  // 20 pixels of margin on each side
        return AddLabel(label, text, {.fontSize = 40, .alignment = TextAnchor::MiddleLeft, .color = color});
    };
    field.SetPlaceholder(&inner("Placeholder", placeholder, Color::Rgb(130, 134, 146)));
    field.SetTextComponent(&inner("Text", "", Color::Rgb(20, 24, 34)));
    return field;
}

GameObject& Panel(const std::string& name, GameObject& canvas, const std::string& title) {
    GameObject& panel = AddFillingChild(canvas, name);
    AddSolidImage(panel, PANEL);
    GameObject& heading = AddUiChild(panel, "TitleText");
    // Centred 420 above the panel's middle, the 160 high heading spans 340 to 500.
    Place(heading, {0.5f, 0.5f}, {0, 420}, {900, 160});
    AddLabel(heading, title, {.fontSize = 110, .bold = true});
    panel.SetActive(false);
    return panel;
}

}  // namespace Arena::Ui
