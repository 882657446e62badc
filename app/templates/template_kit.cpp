/*
 * Supplies the building blocks from which the page templates are assembled. A page starts with
 * BuildPageRoot, whose safe zone is passed to AddHeader and AddBody; AddReturnButton then needs
 * the header. Labels and buttons are layered: AddLocalizedLabel builds on AddLabel, and AddButton
 * builds on AddLocalizedLabel and MakeCaption, so a change to shrinking or caption style reaches
 * them all. The functions return references to what they created, which lets callers place the
 * object or pass its address to a component.
 */
#include "app/templates/template_kit.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kit.h"
#include "settings/play_button_sound_on_click.h"
#include "settings/safe_zone_fitter.h"
#include "shell/loading_bar.h"
#include "shell/localized_text.h"
#include "shell/return_button.h"

namespace Templates {

Engine::GameObject& Place(Engine::GameObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                          Engine::Vector2 offsetMin, Engine::Vector2 offsetMax) {
    // Where the two anchors coincide on an axis, the offsets alone give the size; where they
    // differ, the offsets are insets from the anchored edges. {0, 0} to {1, 1} with the default
    // offsets therefore fills the parent.
    Engine::RectTransform::Of(object).SetAnchorsAndOffsets(anchorMin, anchorMax, offsetMin, offsetMax);
    return object;
}

Engine::GameObject& BuildPageRoot(Engine::GameObject& root) {
    Engine::RectTransform::Of(root).Stretch();
    Engine::AddSolidImage(root, Theme::BACKGROUND);
    Engine::GameObject& safeZone = Engine::AddFillingChild(root, "SafeZone");
    // The banner sits at the bottom of the safe area over every page; the
    // content stays above it so that no button lies under an advertisement.
    Engine::RectTransform::Of(safeZone).SetOffsetMin({0, BANNER_RESERVE});
    safeZone.AddComponent<SafeZoneFitter>();
    // Callers must parent their content to this object and not to the root, or it loses both the
    // safe-area fitting and the room kept for the banner.
    return safeZone;
}

// The smallest size is cut to a whole number: a 44-unit label may shrink to 26, since 44 * 0.6 is
// 26.4.
Engine::Text& AddLabel(Engine::GameObject& parent, const std::string& name, const std::string& text, int fontSize,
                       Engine::TextAnchor alignment, Engine::Color color) {
    // Long texts (the Russian ones most) shrink rather than run out of their box.
    return Engine::AddLabel(Engine::AddUiChild(parent, name), text,
                            {.fontSize = fontSize,
                             .alignment = alignment,
                             .color = color,
                             .bestFitMinSize = static_cast<int>(fontSize * MIN_TEXT_SCALE)});
}

Engine::Text& AddLocalizedLabel(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                int fontSize, Engine::TextAnchor alignment, Engine::Color color,
                                const std::string& table) {
    // Starts empty because the text depends on the locale; LocalizedText on the same object holds
    // the key and table.
    Engine::Text& label = AddLabel(parent, name, "", fontSize, alignment, color);
    label.GetGameObject().AddComponent<LocalizedText>(key, table);
    return label;
}

Engine::Text& MakeCaption(Engine::Text& label) {
    label.SetBold(true);
    // With wrapping off, a long caption has just the best-fit shrinking from AddLabel to keep it
    // inside its box.
    label.SetWrap(false);
    return label;
}

Engine::Button& AddButton(Engine::GameObject& parent, const std::string& name, const std::string& labelKey,
                          Engine::Color color, const std::string& table) {
    // The panel's object becomes the button itself, so the image, the Button and the click sound
    // sit together on one object and the label is its child.
    Engine::Image& image = AddPanel(parent, name, color);
    Engine::GameObject& object = image.GetGameObject();
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<PlayButtonSoundOnClick>();
    // An empty key means that the caller supplies the content, as the return button does with its
    // arrow. Such a button has no "Label" child until one is added.
    if (!labelKey.empty()) {
        Engine::Text& label = MakeCaption(AddLocalizedLabel(
            object, "Label", labelKey, BUTTON_TEXT_SIZE, Engine::TextAnchor::MiddleCenter, Theme::TEXT_PRIMARY, table));
        Place(label.GetGameObject(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
    }
    return button;
}

Engine::GameObject& AddHeader(Engine::GameObject& safeZone, const std::string& titleKey) {
    Engine::Image& band = AddPanel(safeZone, "Header", Theme::SURFACE);
    Engine::GameObject& header = band.GetGameObject();
    Place(header, {0, 1}, {1, 1}, {0, -HEADER_HEIGHT}, {0, 0});
    Engine::Text& title = MakeCaption(AddLocalizedLabel(header, "TitleText", titleKey, TITLE_SIZE));
    // Clear of the return button on the left, and as wide on the right.
    const float inset = MARGIN / 2 + 120 + 24;
    // The inset is 24 + 120 + 24 = 168. The return button ends at 144, so 24 units stay free
    // beside it, and the equal inset on the right keeps the title centred in the band.
    Place(title.GetGameObject(), {0, 0}, {1, 1}, {inset, 0}, {-inset, 0});
    return header;
}

Engine::Button& AddReturnButton(Engine::GameObject& header, Page pageToReturn) {
    Engine::Button& button = AddButton(header, "ReturnButton", "", Theme::SURFACE_RAISED);
    Engine::GameObject& object = button.GetGameObject();
    // A square of 120 units, from 24 to 144 across and centred on the header's height. The title
    // inset in AddHeader repeats these numbers and must change with them.
    Place(object, {0, 0.5f}, {0, 0.5f}, {MARGIN / 2, -60}, {MARGIN / 2 + 120, 60});
    AddLabel(object, "Arrow", "\u2190", 64);
    Place(*object.Find("Arrow"), {0, 0}, {1, 1});
    object.AddComponent<ReturnButton>(pageToReturn);
    return button;
}

Engine::GameObject& AddBody(Engine::GameObject& safeZone) {
    Engine::GameObject& body = Engine::AddUiChild(safeZone, "Body");
    // The top inset is 180 + 48 = 228 and is applied whether or not a header was added, so a page
    // without one would show an empty band.
    Place(body, {0, 0}, {1, 1}, {MARGIN, MARGIN}, {-MARGIN, -HEADER_HEIGHT - MARGIN});
    return body;
}


LoadingBar& AddLoadingBar(Engine::GameObject& safeZone, float heightAnchor) {
    Engine::Image& track = AddPanel(safeZone, "LoadingBar", Theme::TRACK);
    Engine::GameObject& bar = track.GetGameObject();
    // Both vertical anchors are the same, so the track is 36 units thick at any screen height,
    // while its width is 76% of the safe zone.
    Place(bar, {0.12f, heightAnchor}, {0.88f, heightAnchor}, {0, -18}, {0, 18});
    Engine::Image& fill = AddPanel(bar, "LoadingProgressBar", Theme::ACCENT);
    fill.SetType(Engine::Image::Type::Filled);
    // Starts at zero to agree with the "0%" label created below.
    fill.SetFillAmount(0);
    Place(fill.GetGameObject(), {0, 0}, {1, 1});
    Engine::Image& full = AddPanel(bar, "FullLoadedProgressBar", Theme::SUCCESS);
    Place(full.GetGameObject(), {0, 0}, {1, 1});
    // Covers the same rectangle as the fill and starts hidden, so the bar first appears in its
    // unfinished state.
    full.GetGameObject().SetActive(false);
    Engine::Text& percent = AddLabel(safeZone, "LoadPercentText", "0%", BODY_SIZE, Engine::TextAnchor::MiddleCenter,
                                     Theme::TEXT_SECONDARY);
    // Hangs from the same anchor line as the track, whose lower edge is at -18; the label's top at
    // -40 leaves 22 units between them.
    Place(percent.GetGameObject(), {0, heightAnchor}, {1, heightAnchor}, {MARGIN, -110}, {-MARGIN, -40});
    // Comes last because it takes the addresses of the fill, the full-bar object and the
    // percentage label, all of which must exist by then.
    return bar.AddComponent<LoadingBar>(&fill, &full.GetGameObject(), &percent);
}

}  // namespace Templates
