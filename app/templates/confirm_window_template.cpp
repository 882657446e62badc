#include "app/templates/confirm_window_template.h"

#include "app/templates/install_template_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "install/confirm_to_ad_to_open_installer_window.h"
#include "settings/show_hide_window.h"

using namespace Templates;

namespace {

constexpr float WINDOW_ANIMATION_TIME = 0.25f;
constexpr float BODY_HALF_HEIGHT = 380.0f;
constexpr float ACTION_HEIGHT = 150.0f;

}  // namespace

// A dimmed layer over the whole page (it takes the taps meant for the page
// beneath) and a card in the middle that grows in and shrinks out: title,
// text, the agree button and the hide button.
Engine::Prefab ConfirmWindowTemplate() {
    return {"ConfirmWindow", [](Engine::GameObject& root) {
                Engine::RectTransform::Of(root).Stretch();
                root.AddComponent<Engine::Image>().SetColor({0, 0, 0, 0.6f});

                Engine::Image& card = AddPanel(root, "Body", Theme::SURFACE);
                Engine::GameObject& body = card.GetGameObject();
                Place(body, {0, 0.5f}, {1, 0.5f}, {MARGIN, -BODY_HALF_HEIGHT}, {-MARGIN, BODY_HALF_HEIGHT});

                Engine::Text& title = AddInstallLabel(body, "ConfirmTitle", "ConfirmTitle", TITLE_SIZE);
                title.SetBold(true);
                Place(title.GetGameObject(), {0, 1}, {1, 1}, {MARGIN, -190}, {-MARGIN, -50});
                Engine::Text& text = AddInstallLabel(body, "ConfirmText", "ConfirmText", BODY_SIZE,
                                                     Engine::TextAnchor::UpperCenter, Theme::TEXT_SECONDARY);
                text.SetWrap(true);
                Place(text.GetGameObject(), {0, 1}, {1, 1}, {MARGIN, -400}, {-MARGIN, -220});

                Engine::Button& agree = AddInstallButton(body, "AgreeButton", "ConfirmAgree", Theme::ACCENT);
                Place(agree.GetGameObject(), {0, 0}, {1, 0}, {MARGIN, MARGIN + ACTION_HEIGHT + 30},
                      {-MARGIN, MARGIN + 2 * ACTION_HEIGHT + 30});
                Engine::Button& hide = AddInstallButton(body, "HideButton", "ConfirmHide", Theme::SURFACE_RAISED);
                Place(hide.GetGameObject(), {0, 0}, {1, 0}, {MARGIN, MARGIN}, {-MARGIN, MARGIN + ACTION_HEIGHT});

                root.AddComponent<ShowHideWindow>(&body, &hide, WINDOW_ANIMATION_TIME);
                root.AddComponent<ConfirmToAdToOpenInstallerWindow>(&agree);
            }};
}
