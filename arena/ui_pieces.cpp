#include "arena/ui_pieces.h"

namespace Arena::Ui {

using namespace Engine;

GameObject& UiObject(World& world, const std::string& name, GameObject& parent) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

RectTransform& Place(GameObject& object, Vector2 corner, Vector2 offset, Vector2 size) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchorMin(corner);
    rect.SetAnchorMax(corner);
    rect.SetPivot(corner);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

Image& AddColor(GameObject& object, Color color, bool raycast) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

Text& AddLabel(GameObject& object, const std::string& text, int size, TextAnchor alignment, bool bold) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(Color::White());
    label.SetBold(bold);
    label.SetRaycastTarget(false);
    return label;
}

Text& Label(World& world, const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
            const std::string& text, int fontSize, TextAnchor alignment, bool bold) {
    GameObject& object = UiObject(world, name, parent);
    Place(object, corner, offset, size);
    return AddLabel(object, text, fontSize, alignment, bold);
}

Slider& Bar(World& world, const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
            Color fillColor) {
    GameObject& object = UiObject(world, name, parent);
    Place(object, corner, offset, size);
    AddColor(object, BAR_BACK);
    GameObject& fill = UiObject(world, "Fill", object);
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.Stretch();
    AddColor(fill, fillColor);
    Slider& slider = object.AddComponent<Slider>();
    slider.SetInteractable(false);
    slider.SetFillRect(&fillRect);
    slider.SetMaxValue(100);
    slider.SetValue(100);
    return slider;
}

Button& TextButton(World& world, const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset,
                   Vector2 size, const std::string& caption, int fontSize) {
    GameObject& object = UiObject(world, name, parent);
    Place(object, corner, offset, size);
    AddColor(object, ACCENT, true);
    Button& button = object.AddComponent<Button>();
    GameObject& label = UiObject(world, "Text", object);
    RectTransform::Of(label).Stretch();
    AddLabel(label, caption, fontSize, TextAnchor::MiddleCenter, true);
    return button;
}

InputField& TextField(World& world, const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset,
                      Vector2 size, const std::string& placeholder) {
    GameObject& object = UiObject(world, name, parent);
    Place(object, corner, offset, size);
    AddColor(object, Color::Rgb(240, 242, 248), true);
    InputField& field = object.AddComponent<InputField>();
    field.SetCharacterLimit(60);
    auto inner = [&](const std::string& labelName, const std::string& text, Color color) -> Text& {
        GameObject& label = UiObject(world, labelName, object);
        RectTransform& rect = RectTransform::Of(label);
        rect.Stretch();
        rect.SetSizeDelta({-40, 0});  // 20 pixels of margin on each side
        Text& t = AddLabel(label, text, 40, TextAnchor::MiddleLeft);
        t.SetColor(color);
        return t;
    };
    field.SetPlaceholder(&inner("Placeholder", placeholder, Color::Rgb(130, 134, 146)));
    field.SetTextComponent(&inner("Text", "", Color::Rgb(20, 24, 34)));
    return field;
}

GameObject& Panel(World& world, const std::string& name, GameObject& canvas, const std::string& title) {
    GameObject& panel = UiObject(world, name, canvas);
    RectTransform::Of(panel).Stretch();
    AddColor(panel, PANEL, true);
    GameObject& heading = UiObject(world, "TitleText", panel);
    Place(heading, {0.5f, 0.5f}, {0, 420}, {900, 160});
    AddLabel(heading, title, 110, TextAnchor::MiddleCenter, true);
    panel.SetActive(false);
    return panel;
}

}  // namespace Arena::Ui
