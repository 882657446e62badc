/*
 * Lays out a page with a header, a return button leading to the add-on page and two text labels,
 * then hands both labels to the VersionsPage on the root. One label starts empty, while the other
 * takes its words from the catalogue's table.
 */
#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "catalogue/versions_page.h"
#include "engine/core/game_object.h"
#include "shell/localized_text.h"

namespace {
constexpr const char* CATALOGUE_TABLE = "CatalogueTable";
}

Engine::Prefab AddonSupportedVersionsTemplate() {
    return {"AddonSupportedVersions", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = Templates::BuildPageRoot(root);
                Engine::GameObject& header = Templates::AddHeader(safeZone, "AddonSupportedVersionsTitle");
                Templates::AddReturnButton(header, Page::AddonInfo);
                Engine::GameObject& body = Templates::AddBody(safeZone);

                Engine::Text& versions = Templates::AddLabel(body, "VersionsText", "", Templates::TITLE_SIZE,
                                                             Engine::TextAnchor::UpperCenter);
                Templates::Place(versions.GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, -Templates::MARGIN});

                Engine::Text& forAll = Templates::AddLabel(body, "ForAllVersionsText", "", Templates::TITLE_SIZE,
                                                           Engine::TextAnchor::UpperCenter, Templates::Theme::SUCCESS);
                forAll.GetGameObject().AddComponent<LocalizedText>("ForAllVersions", CATALOGUE_TABLE);
                // The same rectangle as the versions label, so the two would print over each other
                // if both had words and were showing.
                Templates::Place(forAll.GetGameObject(), {0, 0}, {1, 1}, {0, 0}, {0, -Templates::MARGIN});

                // The first label goes over as text, the second as a whole object.
                root.AddComponent<VersionsPage>(&versions, &forAll.GetGameObject());
            }};
}
