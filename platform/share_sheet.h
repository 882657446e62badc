#pragma once

#include <string>

#include "engine/core/component.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Platform {

// The stand-in for the system share sheet: a panel over everything else (its
// own root canvas) that shows the shared text, with a CopyButton that puts
// the text on the clipboard and closes the sheet, and a
// CloseShareSheetButton that closes it. A backdrop catches the pointer so
// the pages behind it cannot be pressed. Each Open makes a new sheet.
class ShareSheet : public Engine::Component {
public:
    static constexpr int SORTING_ORDER = 900;

    // Builds a sheet for `text` at the top of the world's roots.
    static Engine::GameObject& Open(Engine::World& world, const std::string& text);

    explicit ShareSheet(std::string text) : _text(std::move(text)) {}
    const std::string& Text() const { return _text; }

    // Puts the text on the clipboard, then closes.
    void Copy();
    // Destroys the sheet at the end of the frame.
    void Close();

    std::string TypeName() const override { return "ShareSheet"; }

private:
    std::string _text;
};

}  // namespace Platform
