#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"

// Placeholder until the page's own template is built.
Engine::Prefab AddonInstallerTemplate() {
    return {"AddonInstaller", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = Templates::BuildPageRoot(root);
                Engine::GameObject& header = Templates::AddHeader(safeZone, "AddonInstallerTitle");
                Templates::AddReturnButton(header, Page::AddonInfo);
            }};
}
