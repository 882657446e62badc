#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "shell/loading_bar.h"
#include "shell/start_loading_page.h"

using namespace Templates;

// The splash: the application's title, the loading bar with its percentage
// and the label that invites a tap once the bar is full.
Engine::Prefab StartLoadingTemplate() {
    return {"StartLoading", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = BuildPageRoot(root);

                Engine::Image& badge = AddPanel(safeZone, "Logo", Theme::ACCENT);
                // Stands above the title's box, which grows upwards.
                Place(badge.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-120, 290}, {120, 530});
                Engine::Text& mark = AddLabel(badge.GetGameObject(), "LogoMark", "+", 160);
                mark.SetBold(true);
                Place(mark.GetGameObject(), {0, 0}, {1, 1});

                // Sits on the subtitle: a title that wraps grows upwards.
                Engine::Text& title = AddLocalizedLabel(safeZone, "TitleText", "AppTitle", 80,
                                                        Engine::TextAnchor::LowerCenter);
                title.SetBold(true);
                Place(title.GetGameObject(), {0, 0.5f}, {1, 0.5f}, {MARGIN, 30}, {-MARGIN, 260});
                Engine::Text& subtitle =
                    AddLocalizedLabel(safeZone, "SubtitleText", "AppSubtitle", BODY_SIZE,
                                      Engine::TextAnchor::UpperCenter, Theme::TEXT_SECONDARY);
                Place(subtitle.GetGameObject(), {0, 0.5f}, {1, 0.5f}, {MARGIN, -90}, {-MARGIN, 0});

                auto& loadingBar = AddLoadingBar(safeZone, 0.34f);

                Engine::Text& tap = AddLocalizedLabel(safeZone, "TapToContinueText", "TapToContinue", 52);
                tap.SetBold(true);
                Place(tap.GetGameObject(), {0, 0.18f}, {1, 0.18f}, {MARGIN, -50}, {-MARGIN, 50});

                root.AddComponent<StartLoadingPage>(&loadingBar, &tap.GetGameObject());
            }};
}
