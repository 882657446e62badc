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
                Place(badge.GetGameObject(), {0.5f, 0.7f}, {0.5f, 0.7f}, {-120, -120}, {120, 120});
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

                Engine::Image& track = AddPanel(safeZone, "LoadingBar", Theme::TRACK);
                Engine::GameObject& bar = track.GetGameObject();
                Place(bar, {0.12f, 0.34f}, {0.88f, 0.34f}, {0, -18}, {0, 18});
                Engine::Image& fill = AddPanel(bar, "LoadingProgressBar", Theme::ACCENT);
                fill.SetType(Engine::Image::Type::Filled);
                fill.SetFillAmount(0);
                Place(fill.GetGameObject(), {0, 0}, {1, 1});
                Engine::Image& full = AddPanel(bar, "FullLoadedProgressBar", Theme::SUCCESS);
                Place(full.GetGameObject(), {0, 0}, {1, 1});
                Engine::Text& percent = AddLabel(safeZone, "LoadPercentText", "0%", BODY_SIZE,
                                                 Engine::TextAnchor::MiddleCenter, Theme::TEXT_SECONDARY);
                Place(percent.GetGameObject(), {0, 0.34f}, {1, 0.34f}, {MARGIN, -110}, {-MARGIN, -40});
                auto& loadingBar = bar.AddComponent<LoadingBar>(&fill, &full.GetGameObject(), &percent);

                Engine::Text& tap = AddLocalizedLabel(safeZone, "TapToContinueText", "TapToContinue", 52);
                tap.SetBold(true);
                Place(tap.GetGameObject(), {0, 0.18f}, {1, 0.18f}, {MARGIN, -50}, {-MARGIN, 50});

                root.AddComponent<StartLoadingPage>(&loadingBar, &tap.GetGameObject());
            }};
}
