/*
 * Keeps a field's text, focus and labels in step. Typed and assigned text both go through SetText,
 * which tells listeners only of real changes. Return, disabling and a new selection all end
 * editing through DeactivateInputField.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Engine {

void InputField::SetText(const std::string& text) {
    std::vector<char32_t> points = DecodeUtf8(text);
    // The limit counts code points, so a multi-byte character is never split; 0 or less means no
    // limit.
    if (_characterLimit > 0 && points.size() > static_cast<size_t>(_characterLimit)) points.resize(_characterLimit);
    std::string repaired = EncodeUtf8(points);
    // Compared after the cut, so typing at the limit emits nothing.
    if (repaired == _text) {
        Refresh();
        return;
    }
    _text = std::move(repaired);
    Refresh();
    _onValueChanged.Emit(_text);
}

void InputField::ActivateInputField() {
    if (!_interactable || !IsActiveAndEnabled()) return;
    _focused = true;
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that disables the field doesn't emit it again.
    _focused = false;
    _onEndEdit.Emit(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    _placeholder = placeholder;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = _textComponent.Get()) t->SetText(_text);
    if (Text* p = _placeholder.Get()) p->GetGameObject().SetActive(_text.empty());
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (CanvasGroup::AllowsInteraction(GetGameObject())) ActivateInputField();
}

void InputField::Update() {
    if (!_focused) return;
    Input& input = GetWorld().GetInput();
    std::string text = _text;
    if (input.GetKeyDown(KeyCode::Backspace)) PopLastCodePoint(text);
    text += input.InputString();
    if (text != _text) SetText(text);
    // Comes after SetText so that the end-edit event carries this frame's characters.
    if (input.GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

}  // namespace Engine
