/*
 * Builds the policy page from the shared kit, with a return button that leads to the settings
 * page. The body is split in two: a button of fixed height at the bottom and a card that takes
 * whatever height remains. PoliticsPage on the root receives the button.
 */
#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "shell/politics_page.h"

using namespace Templates;

// The privacy policy: its text on a card and the accept button.
Engine::Prefab PoliticsTemplate() {
    return {"Politics", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);
                Engine::GameObject& header = AddHeader(safeZone, "PoliticsTitle");
                AddReturnButton(header, Page::Settings);
                Engine::GameObject& body = AddBody(safeZone);

                Engine::Image& card = AddPanel(body, "PolicyCard", Theme::SURFACE);
                // The bottom offset is the button's height plus one margin, 268 in all. Change 220
                // here and in the button's placement together, or the two will overlap or drift
                // apart.
                Place(card.GetGameObject(), {0, 0}, {1, 1}, {0, 220 + MARGIN}, {0, 0});
                Engine::Text& text = AddLocalizedLabel(card.GetGameObject(), "PolicyText", "PolicyText", 38,
                                                       Engine::TextAnchor::UpperLeft);
                Place(text.GetGameObject(), {0, 0}, {1, 1}, {40, 40}, {-40, -40});

                Engine::Button& accept = AddButton(body, "PolicyAcceptButton", "PolicyAccept", Theme::ACCENT);
                Place(accept.GetGameObject(), {0, 0}, {1, 0}, {0, 0}, {0, 220});

                root.AddComponent<PoliticsPage>(&accept);
            }};
}
