#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"

// Placeholder until the page's own template is built.
Engine::Prefab CancelInstallTemplate() {
    return {"CancelInstall", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = Templates::BuildPageRoot(root);
                Engine::GameObject& header = Templates::AddHeader(safeZone, "CancelInstallTitle");
                Templates::AddReturnButton(header, Page::AddonInstaller);
            }};
}
