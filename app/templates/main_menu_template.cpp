/*
 * Lays out the menu straight in the safe zone, without the header and body that other pages use.
 * Titles and buttons hang from fixed fractions of the zone's height, so they move with the screen
 * while their sizes stay constant. The finished buttons are then handed to MainMenuPage on the
 * root.
 */
#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/main_menu_page.h"

using namespace Templates;

// The main menu: the title and three large buttons.
Engine::Prefab MainMenuTemplate() {
    return {"MainMenu", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);

                Engine::Text& title = AddLocalizedLabel(safeZone, "TitleText", "AppTitle", 76);
                title.SetBold(true);
                Place(title.GetGameObject(), {0, 0.78f}, {1, 0.78f}, {MARGIN, -40}, {-MARGIN, 100});
                Engine::Text& subtitle =
                    AddLocalizedLabel(safeZone, "SubtitleText", "MainMenuSubtitle", BODY_SIZE,
                                      Engine::TextAnchor::MiddleCenter, Theme::TEXT_SECONDARY);
                // Shares the title's anchor line at 78% of the height: the title's box ends 40
                // below it and this one begins 50 below, leaving 10 between them.
                Place(subtitle.GetGameObject(), {0, 0.78f}, {1, 0.78f}, {MARGIN, -150}, {-MARGIN, -50});

                // Three buttons of 220 px with 56 px between them, centred a little below the middle.
                const float height = 220, gap = 56;
                auto placeButton = [&](Engine::Button& button, int row) {
                    // Counted from the line at 45% of the height. Row 0 spans 160 down to -60, row
                    // 1 spans -116 to -336 and row 2 spans -392 to -612, so a fourth row would
                    // start at -668.
                    float top = 160 - row * (height + gap);
                    Place(button.GetGameObject(), {0, 0.45f}, {1, 0.45f}, {MARGIN * 2, top - height},
                          {-MARGIN * 2, top});
                };
                Engine::Button& addons = AddButton(safeZone, "OpenAddonsButton", "MenuAddons", Theme::ACCENT);
                placeButton(addons, 0);
                Engine::Button& instructions =
                    AddButton(safeZone, "OpenInstructionsButton", "MenuInstructions", Theme::SURFACE_RAISED);
                placeButton(instructions, 1);
                Engine::Button& settings =
                    AddButton(safeZone, "OpenSettingsButton", "MenuSettings", Theme::SURFACE_RAISED);
                placeButton(settings, 2);

                // Added last because it takes the addresses of buttons that must already exist.
                root.AddComponent<MainMenuPage>(&addons, &instructions, &settings);
            }};
}
