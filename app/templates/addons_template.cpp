#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "catalogue/addon_data_list_asset.h"
#include "catalogue/addon_data_view.h"
#include "catalogue/addon_list_loader.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "settings/play_button_sound_on_click.h"

namespace {

constexpr float ROW_HEIGHT = 220.0f;
constexpr float ICON_SIZE = 168.0f;
constexpr float NATIVE_AD_HEIGHT = 380.0f;

// One row: icon and name on a card; the root carries the button and is
// renamed "Addon:<Key>" when filled.
Engine::Prefab AddonRowTemplate() {
    return {"AddonRow", [](Engine::GameObject& root) {
                auto& rect = Engine::RectTransform::Of(root);
                rect.SetSizeDelta({0, ROW_HEIGHT});
                root.AddComponent<Engine::Image>().SetColor(Templates::Theme::SURFACE);
                auto& button = root.AddComponent<Engine::Button>();
                root.AddComponent<PlayButtonSoundOnClick>();

                Engine::Image& icon = Templates::AddPanel(root, "AddonIcon", Engine::Color::White());
                icon.SetRaycastTarget(false);
                float inset = (ROW_HEIGHT - ICON_SIZE) / 2;
                Templates::Place(icon.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {inset, -ICON_SIZE / 2},
                                 {inset + ICON_SIZE, ICON_SIZE / 2});

                Engine::Text& name =
                    Templates::AddLabel(root, "AddonNameText", "", Templates::BUTTON_TEXT_SIZE, Engine::TextAnchor::MiddleLeft);
                name.SetBold(true);
                Templates::Place(name.GetGameObject(), {0, 0}, {1, 1}, {ICON_SIZE + 2 * inset + 8, 0}, {-110, 0});

                Engine::Text& chevron = Templates::AddLabel(root, "Chevron", "\u203A", 96, Engine::TextAnchor::MiddleCenter,
                                                            Templates::Theme::TEXT_SECONDARY);
                Templates::Place(chevron.GetGameObject(), {1, 0}, {1, 1}, {-110, 0}, {-20, 0});

                root.AddComponent<AddonDataView>(&icon, &name, &button);
            }};
}

// The block a native advertisement fills; empty and hidden until then.
Engine::Prefab NativeAdTemplate() {
    return {"NativeAd", [](Engine::GameObject& root) {
                Engine::RectTransform::Of(root).SetSizeDelta({0, NATIVE_AD_HEIGHT});
                root.AddComponent<Engine::Image>().SetColor(Templates::Theme::SURFACE_RAISED);
                root.SetActive(false);
            }};
}

}  // namespace

Engine::Prefab AddonsTemplate() {
    return {"Addons", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = Templates::BuildPageRoot(root);
                Engine::GameObject& header = Templates::AddHeader(safeZone, "AddonsTitle");
                Templates::AddReturnButton(header, Page::MainMenu);

                // The list: a clipped vertical scroll view over the area below the header.
                auto& world = root.GetWorld();
                Engine::GameObject& view = world.CreateObject("AddonsScrollView", &safeZone);
                Templates::Place(view, {0, 0}, {1, 1}, {0, 0}, {0, -Templates::HEADER_HEIGHT});
                view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());  // catches drags between rows
                auto& scroll = view.AddComponent<Engine::ScrollView>();
                scroll.SetVertical(true);
                scroll.SetHorizontal(false);
                scroll.SetClipping(true);

                Engine::GameObject& content = world.CreateObject("Content", &view);
                auto& contentRect = Engine::RectTransform::Of(content);
                contentRect.SetPivot({0.5f, 1});
                Templates::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
                auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
                int margin = static_cast<int>(Templates::MARGIN);
                layout.SetPadding({margin, margin, margin / 2, margin});
                layout.SetSpacing(28);
                layout.SetStretchChildrenAcross(true);
                layout.SetFitSizeToChildren(true);
                scroll.SetContent(&contentRect);

                content.AddComponent<NativeAdSpawnerOnAddonsList>(NativeAdTemplate());
                content.AddComponent<AddonListLoader>(AddonRowTemplate(), world.System<AddonDataListAsset>().List());
            }};
}
