/*
 * Describes the page of one add-on as a prefab: a function that, run on a fresh root object,
 * creates the header, the gallery with its pager, the description and the buttons under the page's
 * safe zone. The layout is measured from both ends: gallery and pager downwards from the top,
 * actions and installed state upwards from the bottom, and the description takes what is left. The
 * components that work with these views, AddonInfoLoader and AddonInfoPage, come last, because
 * they take pointers to them.
 */
#include "app/templates/confirm_window_template.h"
#include "app/templates/page_templates.h"
#include "app/templates/remove_confirm_window_template.h"
#include "app/templates/template_kit.h"
#include "catalogue/addon_info_loader.h"
#include "catalogue/responsive_screenshots_layout_padding.h"
#include "catalogue/screenshot.h"
#include "catalogue/scroll_view_swipe_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "install/addon_info_page.h"
#include "shell/localized_text.h"

namespace {

constexpr const char* CATALOGUE_TABLE = "CatalogueTable";
constexpr float GALLERY_TOP = 36.0f;       // below the header
constexpr float GALLERY_SPACING = 40.0f;   // between screenshots
constexpr float PAGER_HEIGHT = 120.0f;
constexpr float ACTION_HEIGHT = 160.0f;
constexpr float STATE_HEIGHT = 120.0f;      // the installed state and the remove button, above the actions
// Between the action buttons and the state row above them.
constexpr float STATE_GAP = 24.0f;

Engine::Prefab ScreenshotTemplate() {
    return {"Screenshot", [](Engine::GameObject& root) {
                // Every page of the gallery is one item of a fixed width, so that
                // the page step is the same for every picture; the picture is
                // sized inside it and stands centred.
                Engine::RectTransform::Of(root).SetSizeDelta({Screenshot::SCREENSHOT_WIDTH, Screenshot::SCREENSHOT_HEIGHT});
                Engine::Image& image = Templates::AddPanel(root, "ScreenshotImage", Engine::Color::White());
                // Both anchors lie on the centre point, so the picture keeps a size of its own
                // instead of stretching with the item.
                Templates::Place(image.GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f});
                image.SetRaycastTarget(false);  // drags go to the gallery
                root.AddComponent<Screenshot>(&image);
            }};
}

// A button with a label from the catalogue's own table.
Engine::Button& AddCatalogueButton(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                   Engine::Color color) {
    // The text argument stays empty; the caption comes from the label below, whose LocalizedText
    // names the catalogue's table.
    Engine::Button& button = Templates::AddButton(parent, name, "", color);
    Engine::Text& label = Templates::AddLabel(button.GetGameObject(), "Label", "", Templates::BUTTON_TEXT_SIZE);
    Templates::MakeCaption(label);
    label.GetGameObject().AddComponent<LocalizedText>(key, CATALOGUE_TABLE);
    // Anchored to the whole button, less 24 at the left and the right, so that a long caption
    // keeps clear of the edges.
    Templates::Place(label.GetGameObject(), {0, 0}, {1, 1}, {24, 0}, {-24, 0});
    return button;
}

// The arrow is a literal glyph without a LocalizedText, so it is the same in every language.
Engine::Button& AddPagerButton(Engine::GameObject& parent, const std::string& name, const char* arrow) {
    Engine::Button& button = Templates::AddButton(parent, name, "", Templates::Theme::SURFACE_RAISED);
    Engine::Text& label = Templates::AddLabel(button.GetGameObject(), "Arrow", arrow, 52);
    Templates::Place(label.GetGameObject(), {0, 0}, {1, 1});
    return button;
}

// Laid over the installed state when the copy has an update: the same
// room, opaque, saying so in the accent colour.
Engine::Prefab UpdateBadgeTemplate() {
    return {"UpdateBadge", [](Engine::GameObject& root) {
                Engine::RectTransform::Of(root).Stretch();
                root.AddComponent<Engine::Image>().SetColor(Templates::Theme::BACKGROUND);
                Engine::Text& label = Templates::AddLabel(root, "Label", "", Templates::BODY_SIZE,
                                                          Engine::TextAnchor::MiddleCenter, Templates::Theme::ACCENT);
                label.SetBold(true);
                label.GetGameObject().AddComponent<LocalizedText>("UpdateAvailable", CATALOGUE_TABLE);
                Templates::Place(label.GetGameObject(), {0, 0}, {1, 1});
            }};
}

}  // namespace

Engine::Prefab AddonInfoTemplate() {
    return {"AddonInfo", [](Engine::GameObject& root) {
                auto& world = root.GetWorld();
                Engine::GameObject& safeZone = Templates::BuildPageRoot(root);
                Engine::GameObject& header = Templates::AddHeader(safeZone, "AddonInfoTitle");
                Templates::AddReturnButton(header, Page::Addons);
                // The add-on's name stands in the header in place of a fixed title.
                Engine::GameObject& title = *header.Find("TitleText");
                title.SetName("NameText");
                // The fixed title's localized text has to go, or it and the add-on's name would
                // compete for the same Text.
                if (auto* fixed = title.GetComponent<LocalizedText>()) world.Destroy(*fixed);
                Engine::Text& nameText = *title.GetComponent<Engine::Text>();

                // The gallery: a clipped horizontal view, paged by tweens.
                float top = Templates::HEADER_HEIGHT + GALLERY_TOP;
                Engine::GameObject& view = Templates::AddPanel(safeZone, "ScreenshotsView", Templates::Theme::SURFACE)
                                               .GetGameObject();
                // Offsets from the top edge are negative downwards. The view starts GALLERY_TOP
                // (36) below the header and is exactly one screenshot high.
                Templates::Place(view, {0, 1}, {1, 1}, {0, -top - Screenshot::SCREENSHOT_HEIGHT}, {0, -top});
                auto& scroll = view.AddComponent<Engine::ScrollView>();
                scroll.SetHorizontal(true);
                scroll.SetVertical(false);
                // The paging tween alone should move the content on after a drag; inertia would
                // carry it past the page's resting place.
                scroll.SetInertia(false);
                scroll.SetClipping(true);

                Engine::GameObject& content = world.CreateObject("Content", &view);
                auto& contentRect = Engine::RectTransform::Of(content);
                // With the pivot on the left edge the content grows to the right as screenshots
                // are added, and the first one stays where it is.
                contentRect.SetPivot({0, 0.5f});
                // Full height but no width: both anchors are on the left edge, and the layout
                // group sets the width from the children.
                Templates::Place(content, {0, 0}, {0, 1}, {0, 0}, {0, 0});
                auto& layout = content.AddComponent<Engine::HorizontalLayoutGroup>();
                layout.SetSpacing(GALLERY_SPACING);
                layout.SetChildAlignment(Engine::TextAnchor::MiddleLeft);
                layout.SetFitSizeToChildren(true);
                scroll.SetContent(&contentRect);
                view.AddComponent<ResponsiveScreenshotsLayoutPadding>(Screenshot::SCREENSHOT_WIDTH, &layout);

                // Previous and next under the gallery.
                float pagerTop = top + Screenshot::SCREENSHOT_HEIGHT + 24;
                Engine::GameObject& pager = world.CreateObject("Pager", &safeZone);
                // The row runs from margin to margin; the two buttons take 200 at either end of it
                // and leave the middle free.
                Templates::Place(pager, {0, 1}, {1, 1}, {Templates::MARGIN, -pagerTop - PAGER_HEIGHT},
                                 {-Templates::MARGIN, -pagerTop});
                Engine::Button& previous = AddPagerButton(pager, "PreviousButton", "\u25C0");
                Templates::Place(previous.GetGameObject(), {0, 0}, {0, 1}, {0, 0}, {200, 0});
                Engine::Button& next = AddPagerButton(pager, "NextButton", "\u25B6");
                Templates::Place(next.GetGameObject(), {1, 0}, {1, 1}, {-200, 0}, {0, 0});

                ScrollViewSwipeSettings paging;
                // One item and one gap, negative because the content moves left to show the next
                // picture. It must match the layout's spacing: with 50 there and 40 here, the
                // third page would stand 20 off.
                paging.pageStep = {-(Screenshot::SCREENSHOT_WIDTH + GALLERY_SPACING), 0, 0};
                paging.moveTime = 0.3f;
                paging.easeType = Engine::Ease::OutQuad;
                // Next comes before previous here. Both are plain Button pointers, so swapping
                // them would still compile.
                view.AddComponent<ScrollViewSwipeController>(paging, &contentRect, &next, &previous);

                // The description fills the room between the pager and the actions.
                float descriptionTop = pagerTop + PAGER_HEIGHT + 36;
                Engine::Text& description = Templates::AddLabel(safeZone, "DecriptionText", "", Templates::BODY_SIZE,
                                                                Engine::TextAnchor::UpperLeft,
                                                                Templates::Theme::TEXT_SECONDARY);
                description.SetWrap(true);
                // The bottom offset is 160 + 120 + 24 = 304 plus two margins. The state row ends
                // at 304 plus one margin, which leaves one margin free above it. The room is kept
                // whether or not the row is in use, so the description never changes its size with
                // the installed state.
                Templates::Place(description.GetGameObject(), {0, 0}, {1, 1},
                                 {Templates::MARGIN, ACTION_HEIGHT + STATE_HEIGHT + STATE_GAP + 2 * Templates::MARGIN},
                                 {-Templates::MARGIN, -descriptionTop});

                // Versions and install.
                Engine::Button& versions = AddCatalogueButton(safeZone, "OpenAddonVersionsButton", "VersionsButton",
                                                              Templates::Theme::SURFACE_RAISED);
                // Left half of the width. Its right edge stops half a margin short of the centre
                // and the install button starts half a margin after it, so one whole margin
                // separates them.
                Templates::Place(versions.GetGameObject(), {0, 0}, {0.5f, 0},
                                 {Templates::MARGIN, Templates::MARGIN},
                                 {-Templates::MARGIN / 2, Templates::MARGIN + ACTION_HEIGHT});
                Engine::Button& install = AddCatalogueButton(safeZone, "OpenAddonInstallerButton", "InstallButton",
                                                             Templates::Theme::SUCCESS);
                Templates::Place(install.GetGameObject(), {0.5f, 0}, {1, 0},
                                 {Templates::MARGIN / 2, Templates::MARGIN},
                                 {-Templates::MARGIN, Templates::MARGIN + ACTION_HEIGHT});

                // While the add-on has a copy: its removal above the versions
                // button, and the state above the install button.
                const float stateBottom = Templates::MARGIN + ACTION_HEIGHT + STATE_GAP;
                AddonRemovalViews removal;
                Engine::Button& remove = AddCatalogueButton(safeZone, "RemoveAddonButton", "RemoveButton",
                                                            Templates::Theme::SURFACE_RAISED);
                // The same columns as the two buttons below: the removal takes the left half, the
                // state the right.
                Templates::Place(remove.GetGameObject(), {0, 0}, {0.5f, 0}, {Templates::MARGIN, stateBottom},
                                 {-Templates::MARGIN / 2, stateBottom + STATE_HEIGHT});
                Engine::Text& state = Templates::AddLabel(safeZone, "InstalledState", "", Templates::BODY_SIZE,
                                                          Engine::TextAnchor::MiddleCenter, Templates::Theme::SUCCESS);
                state.SetBold(true);
                state.GetGameObject().AddComponent<LocalizedText>("InstalledState", CATALOGUE_TABLE);
                Templates::Place(state.GetGameObject(), {0.5f, 0}, {1, 0}, {Templates::MARGIN / 2, stateBottom},
                                 {-Templates::MARGIN, stateBottom + STATE_HEIGHT});
                removal.installedState = &state.GetGameObject();
                removal.removeAddonButton = &remove;
                // The confirm window and the badge are passed as prefabs, so neither exists as an
                // object when the page has just been built.
                removal.removeConfirmWindowPrefab = RemoveConfirmWindowTemplate();
                removal.updateBadgePrefab = UpdateBadgeTemplate();

                // The gallery's content is still empty here; the loader receives it together with
                // the prefab for its items.
                root.AddComponent<AddonInfoLoader>(&nameText, &content, &description, ScreenshotTemplate(), &view);
                // `removal` must be completely filled in before this call. The name text is the
                // same one the loader has, so both components refer to a single object in the
                // header.
                root.AddComponent<AddonInfoPage>(&versions, &install, ConfirmWindowTemplate(), &nameText, removal);
            }};
}
