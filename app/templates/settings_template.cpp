#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "shell/settings_page.h"

using namespace Templates;

// The settings page: for now the privacy-policy row.
Engine::Prefab SettingsTemplate() {
    return {"Settings", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);
                Engine::GameObject& header = AddHeader(safeZone, "SettingsTitle");
                AddReturnButton(header, Page::MainMenu);
                Engine::GameObject& body = AddBody(safeZone);

                Engine::Button& politics =
                    AddButton(body, "OpenPoliticsPageButton", "SettingsPrivacyPolicy", Theme::SURFACE_RAISED);
                Place(politics.GetGameObject(), {0, 1}, {1, 1}, {0, -180}, {0, 0});

                root.AddComponent<SettingsPage>(&politics);
            }};
}
