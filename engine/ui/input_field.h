#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/ui/pointer_event.h"

namespace Engine {

class Text;

// A one-line text entry. A click focuses it (a click elsewhere, or Return,
// ends the edit); while focused it takes the frame's text input and
// Backspace removes the last character (code point). Its text label (and a
// placeholder shown while the text is empty) is kept in step.
class InputField : public Component, public IPointerClickHandler {
public:
    static constexpr FrameHooks FRAME_HOOKS = FrameHooks::Update;

    const std::string& GetText() const { return _text; }
    // Repairs invalid UTF-8 and cuts to CharacterLimit (0 = none).
    void SetText(const std::string& text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void SetTextComponent(Text* text);
    void SetPlaceholder(Text* placeholder);

    Sink<const std::string&> OnValueChanged() { return _onValueChanged; }
    Sink<const std::string&> OnEndEdit() { return _onEndEdit; }

    void OnPointerClick(const PointerEventData& event) override;

    std::string TypeName() const override { return "InputField"; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _text;
    int _characterLimit = 0;
    bool _interactable = true;
    bool _focused = false;
    Handle<Text> _textComponent;
    Handle<Text> _placeholder;
    Signal<const std::string&> _onValueChanged{HandlerErrors::LogAndContinue};
    Signal<const std::string&> _onEndEdit{HandlerErrors::LogAndContinue};
};

}  // namespace Engine
