#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"

// Interface pieces of the arena's screens: boxes placed by a corner of their
// parent, labels, bars, buttons, a text field and full-screen panels.
namespace Arena::Ui {

inline const Engine::Color PANEL = Engine::Color::Rgb(20, 24, 34, 200);
inline const Engine::Color ACCENT = Engine::Color::Rgb(64, 140, 230);
inline const Engine::Color BAR_BACK = Engine::Color::Rgb(30, 30, 30);

// A fixed-size box whose corner `corner` (0/1 in x and y, origin bottom-left)
// sits at the same corner of the parent, moved by `offset` pixels.
Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 corner, Engine::Vector2 offset,
                             Engine::Vector2 size);

Engine::Text& Label(const std::string& name, Engine::GameObject& parent, Engine::Vector2 corner, Engine::Vector2 offset,
                    Engine::Vector2 size, const std::string& text, int fontSize, Engine::TextAnchor alignment,
                    bool bold = false);

// A slider drawn as a bar: a dark back and a coloured fill that the value stretches.
Engine::Slider& Bar(const std::string& name, Engine::GameObject& parent, Engine::Vector2 corner, Engine::Vector2 offset,
                    Engine::Vector2 size, Engine::Color fillColor);

Engine::Button& TextButton(const std::string& name, Engine::GameObject& parent, Engine::Vector2 corner,
                           Engine::Vector2 offset, Engine::Vector2 size, const std::string& caption, int fontSize = 56);

// A one-line text field with a placeholder shown while it is empty.
Engine::InputField& TextField(const std::string& name, Engine::GameObject& parent, Engine::Vector2 corner,
                              Engine::Vector2 offset, Engine::Vector2 size, const std::string& placeholder);

// A full-screen shade that catches taps meant for what lies below, with a
// title near the top of its middle; hidden at start.
Engine::GameObject& Panel(const std::string& name, Engine::GameObject& canvas, const std::string& title);

}  // namespace Arena::Ui
