#include "app/templates/install_template_kit.h"
#include "app/templates/page_templates.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "install/addon_installer_page.h"
#include "install/addon_opener_button.h"
#include "shell/loading_bar.h"
#include "shell/no_connection_page.h"

using namespace Templates;

namespace {

constexpr float OPEN_BUTTON_HEIGHT = 170.0f;
constexpr float ICON_SIZE = 110.0f;
constexpr float RETRY_HEIGHT = 150.0f;

// Where a failed run says so, in the hint's place: a sentence and a retry
// button, or the no-connection panel (its reload button leads to the add-on
// page). All hidden until a run fails.
AddonInstallerPage::FailureViews AddFailureViews(Engine::GameObject& safeZone) {
    AddonInstallerPage::FailureViews views;
    // The sentence is set by the page, for the result.
    Engine::Text& error = AddLabel(safeZone, "InstallErrorText", "", BODY_SIZE, Engine::TextAnchor::UpperCenter,
                                   Theme::TEXT_PRIMARY);
    error.SetWrap(true);
    Place(error.GetGameObject(), {0, 0.19f}, {1, 0.27f}, {MARGIN, 0}, {-MARGIN, 0});
    Engine::Button& retry = AddInstallButton(safeZone, "RetryInstallButton", "RetryInstallButton", Theme::ACCENT);
    Place(retry.GetGameObject(), {0.2f, 0.19f}, {0.8f, 0.19f}, {0, -12 - RETRY_HEIGHT}, {0, -12});
    views.installErrorText = &error;
    views.retryInstallButton = &retry;

    Engine::Image& panel = AddPanel(safeZone, "NoConnectionPanel", Theme::SURFACE);
    Engine::GameObject& panelObject = panel.GetGameObject();
    Place(panelObject, {0, 0.1f}, {1, 0.27f}, {MARGIN, 24}, {-MARGIN, 0});
    Engine::Text& text = AddLocalizedLabel(panelObject, "NoConnectionText", "NoConnectionText", BODY_SIZE,
                                           Engine::TextAnchor::MiddleCenter, Theme::TEXT_PRIMARY);
    text.SetWrap(true);
    Place(text.GetGameObject(), {0, 0.45f}, {1, 1}, {36, 0}, {-36, -24});
    Engine::Button& reload = AddButton(panelObject, "ReloadButton", "NoConnectionReload", Theme::ACCENT);
    Place(reload.GetGameObject(), {0.2f, 0}, {0.8f, 0.45f}, {0, 36}, {0, -12});
    panelObject.AddComponent<NoConnectionPage>(&reload, Page::AddonInfo);
    views.noConnectionPanel = &panelObject;
    return views;
}

}  // namespace

// The installer: a badge, the copy's loading bar with its percentage, a hint,
// and the open button at the bottom. The open button starts in the raised
// surface colour (and the disabled tint) and takes the success colour once
// the add-on is installed. The return button in the header is the page's
// own (it cancels an unfinished copy), not the shared return button.
Engine::Prefab AddonInstallerTemplate() {
    return {"AddonInstaller", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);
                Engine::GameObject& header = AddHeader(safeZone, "AddonInstallerTitle");
                Engine::Button& returnButton = AddButton(header, "ReturnButton", "", Theme::SURFACE_RAISED);
                Place(returnButton.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {MARGIN / 2, -60}, {MARGIN / 2 + 120, 60});
                Place(AddLabel(returnButton.GetGameObject(), "Arrow", "\u2190", 64).GetGameObject(), {0, 0}, {1, 1});

                Engine::Image& badge = AddPanel(safeZone, "Badge", Theme::ACCENT_SOFT);
                Place(badge.GetGameObject(), {0.5f, 0.68f}, {0.5f, 0.68f}, {-120, -120}, {120, 120});
                Engine::Text& arrow = AddLabel(badge.GetGameObject(), "BadgeMark", "\u2193", 150);
                arrow.SetBold(true);
                Place(arrow.GetGameObject(), {0, 0}, {1, 1});

                Engine::Text& installing = AddInstallLabel(safeZone, "InstallingText", "InstallingText", 52);
                installing.SetBold(true);
                Place(installing.GetGameObject(), {0, 0.55f}, {1, 0.55f}, {MARGIN, -60}, {-MARGIN, 60});

                auto& loadingBar = AddLoadingBar(safeZone, 0.47f);

                Engine::Text& hint = AddInstallLabel(safeZone, "InstallHint", "InstallHint", BODY_SIZE,
                                                     Engine::TextAnchor::UpperCenter, Theme::TEXT_SECONDARY);
                hint.SetWrap(true);
                Place(hint.GetGameObject(), {0, 0.28f}, {1, 0.38f}, {MARGIN, 0}, {-MARGIN, 0});

                Engine::Button& open = AddInstallButton(safeZone, "OpenAddonButton", "OpenAddonButton",
                                                        Theme::SURFACE_RAISED);
                Engine::GameObject& openObject = open.GetGameObject();
                Place(openObject, {0, 0}, {1, 0}, {MARGIN, MARGIN}, {-MARGIN, MARGIN + OPEN_BUTTON_HEIGHT});
                openObject.AddComponent<AddonOpenerButton>();
                Engine::Image& openImage = *openObject.GetComponent<Engine::Image>();
                // The play mark at the button's left edge.
                Engine::Image& buttonImage = AddPanel(openObject, "ButtonImage", Theme::BACKGROUND);
                buttonImage.SetRaycastTarget(false);
                Place(buttonImage.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {30, -ICON_SIZE / 2},
                      {30 + ICON_SIZE, ICON_SIZE / 2});
                Place(AddLabel(buttonImage.GetGameObject(), "PlayMark", "\u25B6", 56).GetGameObject(), {0, 0},
                      {1, 1});
                // The label keeps clear of the mark, as far in from both edges.
                const float labelInset = 30 + ICON_SIZE + 24;
                Place(*openObject.Find("Label"), {0, 0}, {1, 1}, {labelInset, 0}, {-labelInset, 0});

                AddonInstallerPage::FailureViews failure = AddFailureViews(safeZone);
                root.AddComponent<AddonInstallerPage>(&loadingBar, &open, &openImage, Theme::SUCCESS, &buttonImage,
                                                      &returnButton, failure);
            }};
}
