#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"
#include "shell/localized_text.h"
#include "shell/page.h"

class LoadingBar;

namespace Engine {
class Button;
class GameObject;
}  // namespace Engine

// Layout pieces shared by the page templates: one dark theme, one set of
// margins and type sizes. Templates only lay out objects and set references.
namespace Templates {

namespace Theme {
inline constexpr Engine::Color BACKGROUND = Engine::Color::Rgb(18, 22, 33);
inline constexpr Engine::Color SURFACE = Engine::Color::Rgb(32, 38, 54);
inline constexpr Engine::Color SURFACE_RAISED = Engine::Color::Rgb(44, 52, 73);
inline constexpr Engine::Color ACCENT = Engine::Color::Rgb(74, 134, 255);
inline constexpr Engine::Color ACCENT_SOFT = Engine::Color::Rgb(52, 95, 186);
inline constexpr Engine::Color SUCCESS = Engine::Color::Rgb(52, 178, 120);
inline constexpr Engine::Color DANGER = Engine::Color::Rgb(206, 72, 72);
inline constexpr Engine::Color TEXT_PRIMARY = Engine::Color::Rgb(240, 243, 250);
inline constexpr Engine::Color TEXT_SECONDARY = Engine::Color::Rgb(160, 170, 192);
inline constexpr Engine::Color TRACK = Engine::Color::Rgb(50, 58, 80);
}  // namespace Theme

// The page canvas is this many units wide on every screen; every size below
// is in its units.
inline constexpr float REFERENCE_WIDTH = 1080.0f;
inline constexpr float MARGIN = 48.0f;
inline constexpr float HEADER_HEIGHT = 180.0f;
// Room kept free at the bottom of every page for the banner (50 dp high: 150
// units on this canvas, whatever the screen).
inline constexpr float BANNER_RESERVE = 160.0f;
inline constexpr int TITLE_SIZE = 54;
inline constexpr int BODY_SIZE = 44;
inline constexpr int BUTTON_TEXT_SIZE = 52;
// Labels shrink down to this share of their type size to fit their box.
inline constexpr float MIN_TEXT_SCALE = 0.6f;

// Sets the rect: anchors as fractions of the parent, offsets in canvas units.
Engine::GameObject& Place(Engine::GameObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                          Engine::Vector2 offsetMin = {0, 0}, Engine::Vector2 offsetMax = {0, 0});

// The page root: fills the pages' container, with the background colour.
// Returns the safe-zone object (a SafeZoneFitter filling the root) under
// which all of the page's content goes.
Engine::GameObject& BuildPageRoot(Engine::GameObject& root);

// A child with a plain coloured image.
using Engine::AddPanel;

// A label whose text is an entry of a localisation table (follows the locale).
Engine::Text& AddLocalizedLabel(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                int fontSize, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                                Engine::Color color = Theme::TEXT_PRIMARY,
                                const std::string& table = LocalizedText::INTERFACE_TABLE);
// A label with a fixed text (numbers, symbols).
Engine::Text& AddLabel(Engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                       Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                       Engine::Color color = Theme::TEXT_PRIMARY);

// Button captions and titles: bold, on one line, shrinking to fit rather
// than wrapping.
Engine::Text& MakeCaption(Engine::Text& label);

// A filled button with a localised label ("Label" child) from `table`.
Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name, const std::string& labelKey,
                          Engine::Color color = Theme::ACCENT,
                          const std::string& table = LocalizedText::INTERFACE_TABLE);

// The header band at the top of the safe zone with the page's title;
// returns the header object.
Engine::GameObject& AddHeader(Engine::GameObject& safeZone, const std::string& titleKey);
// A return button at the header's left edge that goes back to `pageToReturn`.
Engine::Button& AddReturnButton(Engine::GameObject& header, Page pageToReturn);

// The area below the header, inside the margins.
Engine::GameObject& AddBody(Engine::GameObject& safeZone);


// The time-driven loading bar (track, fill, full-bar look, percentage label)
// centred at `heightAnchor` of the safe zone; the bar's component is on the track.
LoadingBar& AddLoadingBar(Engine::GameObject& safeZone, float heightAnchor);

}  // namespace Templates
