/*
 * Builds a window that stretches over its parent instead of sitting in a page's safe zone. The
 * card and the controls are siblings, all placed from the same horizontal middle line, so the
 * offsets of one can be compared directly with those of another. Two components on the root share
 * the work: ShowHideWindow takes the root and the cancel button, RemoveConfirmWindow takes the
 * confirm button.
 */
#include "app/templates/remove_confirm_window_template.h"

#include "app/templates/install_template_kit.h"
#include "app/templates/native_ad_cover.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "install/remove_confirm_window.h"
#include "settings/show_hide_window.h"

using namespace Templates;

namespace {

constexpr float WINDOW_ANIMATION_TIME = 0.25f;
// Half the card's height, so the card is 720 tall. The title and text are measured down from +360
// and the buttons up from -360; lowering this value pushes the two groups into each other.
constexpr float BODY_HALF_HEIGHT = 360.0f;
constexpr float ACTION_HEIGHT = 150.0f;

}  // namespace

// Laid out as the confirm window: a dimmed layer, a card, the question, and
// the confirm and cancel buttons as the root's own children.
Engine::Prefab RemoveConfirmWindowTemplate() {
    return {"RemoveConfirmWindow", [](Engine::GameObject& root) {
                Engine::RectTransform::Of(root).Stretch();
                root.AddComponent<Engine::Image>().SetColor({0, 0, 0, 0.6f});

                const Engine::Vector2 middleLeft{0, 0.5f}, middleRight{1, 0.5f};
                Engine::Image& card = AddPanel(root, "Card", Theme::SURFACE);
                Place(card.GetGameObject(), middleLeft, middleRight, {MARGIN, -BODY_HALF_HEIGHT},
                      {-MARGIN, BODY_HALF_HEIGHT});

                // The controls are not children of the card, so their inset counts from the root's
                // edge: one margin to reach the card and one more as padding, 96 in all.
                const float inner = 2 * MARGIN;
                Engine::Text& title = AddInstallLabel(root, "RemoveTitle", "RemoveTitle", TITLE_SIZE);
                title.SetBold(true);
                Place(title.GetGameObject(), middleLeft, middleRight, {inner, BODY_HALF_HEIGHT - 170},
                      {-inner, BODY_HALF_HEIGHT - 40});
                Engine::Text& text = AddInstallLabel(root, "RemoveText", "RemoveText", BODY_SIZE,
                                                     Engine::TextAnchor::UpperCenter, Theme::TEXT_SECONDARY);
                text.SetWrap(true);
                // Spans 30 to 170, which is 20 below the title's lower edge at 190 and 12 above
                // the confirm button's top at 18.
                Place(text.GetGameObject(), middleLeft, middleRight, {inner, BODY_HALF_HEIGHT - 330},
                      {-inner, BODY_HALF_HEIGHT - 190});

                // Evaluates to -312. The cancel button takes -312 to -162 and the confirm button
                // -132 to 18, with 30 between them.
                const float bottom = -BODY_HALF_HEIGHT + MARGIN;
                Engine::Button& confirm = AddInstallButton(root, "ConfirmRemoveButton", "RemoveConfirm",
                                                           Theme::DANGER);
                Place(confirm.GetGameObject(), middleLeft, middleRight, {inner, bottom + ACTION_HEIGHT + 30},
                      {-inner, bottom + 2 * ACTION_HEIGHT + 30});
                Engine::Button& cancel = AddInstallButton(root, "CancelRemoveButton", "RemoveCancel",
                                                          Theme::SURFACE_RAISED);
                Place(cancel.GetGameObject(), middleLeft, middleRight, {inner, bottom}, {-inner, bottom + ACTION_HEIGHT});

                root.AddComponent<ShowHideWindow>(&root, &cancel, WINDOW_ANIMATION_TIME);
                root.AddComponent<RemoveConfirmWindow>(&confirm);
                // The window adds its own cover, so wrapping this prefab in WithNativeAdCover as
                // well would give it two.
                AddNativeAdCover(root);
            }};
}
