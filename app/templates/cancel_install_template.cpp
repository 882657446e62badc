/*
 * Lays out the page that asks whether to stop an installation: a header, a question-mark badge,
 * the question with a hint under it, and two answer buttons. It decides nothing itself; both
 * buttons go to the CancellInstallPage on the root, added once they exist. There is no return
 * button in the header, so the page offers just the two answers.
 */
#include "app/templates/install_template_kit.h"
#include "app/templates/page_templates.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "install/cancell_install_page.h"

using namespace Templates;

namespace {

constexpr float ACTION_HEIGHT = 160.0f;

}  // namespace

// Whether to stop an unfinished installation: the question, a hint, and the
// two answers side by side at the bottom (stop on the left, go on on the
// right, in the colour of going on).
Engine::Prefab CancelInstallTemplate() {
    return {"CancelInstall", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);
                AddHeader(safeZone, "CancelInstallTitle");

                Engine::Image& badge = AddPanel(safeZone, "Badge", Theme::SURFACE_RAISED);
                // Both anchors are one point, so the badge stays a square of 240 units on a screen
                // of any shape.
                Place(badge.GetGameObject(), {0.5f, 0.66f}, {0.5f, 0.66f}, {-120, -120}, {120, 120});
                Engine::Text& mark = AddLabel(badge.GetGameObject(), "BadgeMark", "?", 150);
                mark.SetBold(true);
                Place(mark.GetGameObject(), {0, 0}, {1, 1});

                Engine::Text& question = AddInstallLabel(safeZone, "CancelQuestion", "CancelQuestion", 60);
                question.SetBold(true);
                Place(question.GetGameObject(), {0, 0.52f}, {1, 0.52f}, {MARGIN, -70}, {-MARGIN, 70});
                Engine::Text& hint = AddInstallLabel(safeZone, "CancelHint", "CancelHint", BODY_SIZE,
                                                     Engine::TextAnchor::UpperCenter, Theme::TEXT_SECONDARY);
                hint.SetWrap(true);
                Place(hint.GetGameObject(), {0, 0.36f}, {1, 0.46f}, {MARGIN, 0}, {-MARGIN, 0});

                Engine::Button& agree = AddInstallButton(safeZone, "AgreeButton", "CancelAgree", Theme::SURFACE_RAISED);
                // This button ends half a margin before the middle and the other starts half a
                // margin after it, leaving one full margin between them.
                Place(agree.GetGameObject(), {0, 0}, {0.5f, 0}, {MARGIN, MARGIN},
                      {-MARGIN / 2, MARGIN + ACTION_HEIGHT});
                Engine::Button& disagree = AddInstallButton(safeZone, "DisagreeButton", "CancelDisagree",
                                                            Theme::SUCCESS);
                Place(disagree.GetGameObject(), {0.5f, 0}, {1, 0}, {MARGIN / 2, MARGIN},
                      {-MARGIN, MARGIN + ACTION_HEIGHT});

                // Both arguments are plain buttons, so swapping them would still compile: the one
                // that stops the installation goes first.
                root.AddComponent<CancellInstallPage>(&agree, &disagree);
            }};
}
