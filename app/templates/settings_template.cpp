/*
 * Builds the settings page as a column of rows, placed by their distance from the body's top edge.
 * Small helpers create rows and labels that read from the settings table, while the kit supplies
 * the page frame and the bare buttons. Behaviour comes from components attached to the individual
 * buttons or rows; the page's own component receives just the privacy policy button. The distances
 * are written out by hand, so changing the height of one row means moving those beneath it.
 */
#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "settings/locale_selector.h"
#include "settings/rate_us_button.h"
#include "settings/share_button.h"
#include "settings/sound_volume_controller_button.h"
#include "shell/localized_text.h"
#include "shell/settings_page.h"

using namespace Templates;

namespace {

constexpr const char* SETTINGS_TABLE = "SettingsTable";
constexpr float ROW = 150;

// Spans the body's width, `top` pixels below its top edge.
void Row(Engine::GameObject& object, float top, float height = ROW) {
    // Offsets grow upwards, hence the negated values: top 310 with the default height gives -460
    // to -310.
    Place(object, {0, 1}, {1, 1}, {0, -top - height}, {0, -top});
}

Engine::Text& SettingsLabel(Engine::GameObject& parent, const std::string& name, const std::string& key,
                            int fontSize = BUTTON_TEXT_SIZE, Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter,
                            Engine::Color color = Theme::TEXT_PRIMARY) {
    // Created with no text of its own; the LocalizedText component is what ties it to the key and
    // the settings table.
    Engine::Text& label = AddLabel(parent, name, "", fontSize, alignment, color);
    label.GetGameObject().AddComponent<LocalizedText>(key, SETTINGS_TABLE);
    return label;
}

Engine::Button& SettingsButton(Engine::GameObject& body, const std::string& name, const std::string& key, float top,
                               Engine::Color color) {
    // The empty key stops AddButton from creating its own label, which would read from the
    // interface table. The "Label" child is added below from the settings table instead.
    Engine::Button& button = AddButton(body, name, "", color);
    Row(button.GetGameObject(), top);
    MakeCaption(SettingsLabel(button.GetGameObject(), "Label", key));
    Place(*button.GetGameObject().Find("Label"), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
    return button;
}

}  // namespace

// The settings page: privacy policy, language, click sounds, rating and sharing.
Engine::Prefab SettingsTemplate() {
    return {"Settings", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);
                Engine::GameObject& header = AddHeader(safeZone, "SettingsTitle");
                AddReturnButton(header, Page::MainMenu);
                Engine::GameObject& body = AddBody(safeZone);

                Engine::Button& politics =
                    AddButton(body, "OpenPoliticsPageButton", "SettingsPrivacyPolicy", Theme::SURFACE_RAISED);
                // Takes the top 180 units of the body. The caption comes through AddButton's
                // default table, so its key belongs to the interface table and not to
                // SETTINGS_TABLE.
                Place(politics.GetGameObject(), {0, 1}, {1, 1}, {0, -180}, {0, 0});

                // Language: the buttons in the order of the offered locales, each
                // named in its own language.
                Engine::Text& languageTitle = SettingsLabel(body, "LanguageText", "SettingsLanguage", BODY_SIZE,
                                                            Engine::TextAnchor::MiddleLeft, Theme::TEXT_SECONDARY);
                // Ends 310 below the top, exactly where the row of language buttons begins.
                Row(languageTitle.GetGameObject(), 230, 80);
                Engine::GameObject& languageRow = root.GetWorld().CreateObject("LanguageRow", &body);
                Row(languageRow, 310);
                std::vector<Engine::Button*> languageButtons;
                // The loop bound below and the half-width anchors both assume two names; a third
                // language needs all three changed, along with the locales that LocaleSelector
                // works with.
                const char* languageNames[] = {"English", "Русский"};
                for (int i = 0; i < 2; ++i) {
                    Engine::Button& button =
                        AddButton(languageRow, "LanguageButton" + std::to_string(i), "", Theme::SURFACE_RAISED);
                    // Button 0 covers the left half and stops 12 short of the centre, button 1
                    // starts 12 past it, so the gap is 24 while the outer edges stay flush with
                    // the row.
                    Place(button.GetGameObject(), {i * 0.5f, 0}, {i * 0.5f + 0.5f, 1}, {i == 0 ? 0.0f : 12.0f, 0},
                          {i == 0 ? -12.0f : 0.0f, 0});
                    // A fixed text and not a localised label, so the name stays the same whichever
                    // language is chosen.
                    MakeCaption(AddLabel(button.GetGameObject(), "Label", languageNames[i], BUTTON_TEXT_SIZE));
                    Place(*button.GetGameObject().Find("Label"), {0, 0}, {1, 1});
                    languageButtons.push_back(&button);
                }
                // Needs the completed list, in which a button's position is its language index.
                // The second colour equals the one the buttons were created with.
                languageRow.AddComponent<LocaleSelector>(languageButtons, Theme::ACCENT, Theme::SURFACE_RAISED);

                // The click-sound switch: an icon and a label on one button.
                Engine::Button& sound = AddButton(body, "SoundVolumeButton", "", Theme::SURFACE_RAISED);
                // The language row ends at 460, which leaves 50 units above this button.
                Row(sound.GetGameObject(), 510);
                Engine::Image& icon = AddPanel(sound.GetGameObject(), "SoundIcon", Theme::TEXT_PRIMARY);
                // The icon lies on top of the button and would otherwise be a target for taps
                // meant for it.
                icon.SetRaycastTarget(false);
                Place(icon.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {36, -48}, {132, 48});
                Engine::Text& soundLabel = SettingsLabel(sound.GetGameObject(), "Label", "SettingsSound",
                                                         BUTTON_TEXT_SIZE, Engine::TextAnchor::MiddleLeft);
                MakeCaption(soundLabel);
                // The icon occupies 36 to 132, so starting at 168 repeats its 36-unit margin
                // between icon and text.
                Place(soundLabel.GetGameObject(), {0, 0}, {1, 1}, {168, 0}, {-24, 0});
                sound.GetGameObject().AddComponent<SoundVolumeControllerButton>(
                    Engine::Sprite::FromPicture("icons/sound_on.png", 128, 128),
                    Engine::Sprite::FromPicture("icons/sound_off.png", 128, 128), &icon);

                // Rating and sharing point to the application's store page.
                Engine::Button& rate = SettingsButton(body, "RateUsButton", "SettingsRateUs", 710, Theme::ACCENT);
                rate.GetGameObject().AddComponent<RateUsButton>();
                Engine::Button& share = SettingsButton(body, "ShareButton", "SettingsShare", 890, Theme::ACCENT_SOFT);
                share.GetGameObject().AddComponent<ShareButton>();

                root.AddComponent<SettingsPage>(&politics);
            }};
}
