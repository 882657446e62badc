/*
 * Builds a static page out of the shared kit: root and safe zone first, then the header with its
 * return button, then a body filled by a loop. No page component is added to the root, so the
 * return button is the one control here.
 */
#include <string>

#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

using namespace Templates;

// How to install an add-on: four numbered steps on cards.
Engine::Prefab InstructionTemplate() {
    return {"Instruction", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);
                Engine::GameObject& header = AddHeader(safeZone, "InstructionTitle");
                AddReturnButton(header, Page::MainMenu);
                Engine::GameObject& body = AddBody(safeZone);

                const int steps = 4;
                const float height = 300, gap = 40;
                for (int i = 0; i < steps; ++i) {
                    const std::string number = std::to_string(i + 1);
                    Engine::Image& card = AddPanel(body, "Step" + number, Theme::SURFACE);
                    // Offsets run upwards from the body's top edge, so lower cards get more
                    // negative values. For i = 1, top is -340 and the card spans -640 to -340, 40
                    // below the first card's bottom at -300.
                    float top = -i * (height + gap);
                    Place(card.GetGameObject(), {0, 1}, {1, 1}, {0, top - height}, {0, top});

                    Engine::Image& badge = AddPanel(card.GetGameObject(), "StepNumber", Theme::ACCENT);
                    Place(badge.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {36, -50}, {136, 50});
                    Engine::Text& digit = AddLabel(badge.GetGameObject(), "Digit", number, 52);
                    digit.SetBold(true);
                    Place(digit.GetGameObject(), {0, 0}, {1, 1});

                    Engine::Text& text = AddLocalizedLabel(card.GetGameObject(), "StepText", "InstructionStep" + number,
                                                           BODY_SIZE, Engine::TextAnchor::MiddleLeft);
                    // The badge ends at 136, so starting at 172 leaves the same 36 units that
                    // separate the badge from the card's edge.
                    Place(text.GetGameObject(), {0, 0}, {1, 1}, {172, 24}, {-36, -24});
                }
            }};
}
