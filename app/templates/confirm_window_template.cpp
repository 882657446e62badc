#include "app/templates/confirm_window_template.h"

#include "app/templates/install_template_kit.h"
#include "app/templates/native_ad_cover.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "install/confirm_to_ad_to_open_installer_window.h"
#include "settings/show_hide_window.h"

using namespace Templates;

namespace {

constexpr float WINDOW_ANIMATION_TIME = 0.25f;
constexpr float BODY_HALF_HEIGHT = 440.0f;
constexpr float ACTION_HEIGHT = 150.0f;
// The window lies over the whole page: its card keeps clear of side insets.
constexpr float CARD_MARGIN = 2 * Templates::MARGIN;

}  // namespace

// A dimmed layer over the whole page (it takes the taps meant for the page
// beneath) with a card in the middle: title, text, the agree button and the
// hide button. The controls are the root's own children, laid over the card,
// so that scripts and people find them as ConfirmWindow/AgreeButton; the
// whole window grows in and shrinks out.
Engine::Prefab ConfirmWindowTemplate() {
    return {"ConfirmWindow", [](Engine::GameObject& root) {
                Engine::RectTransform::Of(root).Stretch();
                root.AddComponent<Engine::Image>().SetColor({0, 0, 0, 0.6f});

                const Engine::Vector2 middleLeft{0, 0.5f}, middleRight{1, 0.5f};
                Engine::Image& card = AddPanel(root, "Card", Theme::SURFACE);
                Place(card.GetGameObject(), middleLeft, middleRight, {CARD_MARGIN, -BODY_HALF_HEIGHT},
                      {-CARD_MARGIN, BODY_HALF_HEIGHT});

                const float inner = CARD_MARGIN + MARGIN;
                Engine::Text& title = AddInstallLabel(root, "ConfirmTitle", "ConfirmTitle", TITLE_SIZE);
                title.SetBold(true);
                Place(title.GetGameObject(), middleLeft, middleRight, {inner, BODY_HALF_HEIGHT - 190},
                      {-inner, BODY_HALF_HEIGHT - 50});
                Engine::Text& text = AddInstallLabel(root, "ConfirmText", "ConfirmText", BODY_SIZE,
                                                     Engine::TextAnchor::UpperCenter, Theme::TEXT_SECONDARY);
                text.SetWrap(true);
                Place(text.GetGameObject(), middleLeft, middleRight, {inner, BODY_HALF_HEIGHT - 420},
                      {-inner, BODY_HALF_HEIGHT - 210});

                const float bottom = -BODY_HALF_HEIGHT + MARGIN;
                Engine::Button& agree = AddInstallButton(root, "AgreeButton", "ConfirmAgree", Theme::ACCENT);
                Place(agree.GetGameObject(), middleLeft, middleRight, {inner, bottom + ACTION_HEIGHT + 30},
                      {-inner, bottom + 2 * ACTION_HEIGHT + 30});
                Engine::Button& hide = AddInstallButton(root, "HideButton", "ConfirmHide", Theme::SURFACE_RAISED);
                Place(hide.GetGameObject(), middleLeft, middleRight, {inner, bottom}, {-inner, bottom + ACTION_HEIGHT});

                root.AddComponent<ShowHideWindow>(&root, &hide, WINDOW_ANIMATION_TIME);
                root.AddComponent<ConfirmToAdToOpenInstallerWindow>(&agree);
                AddNativeAdCover(root);
            }};
}
