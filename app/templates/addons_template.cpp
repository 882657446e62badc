/*
 * Builds the add-ons page: a search field and an installed-only toggle above a clipped, scrolling
 * list of rows and native ad blocks. A prefab here is a name with a function that fills a given
 * root, so the row, badge and ad prefabs are handed to components rather than built with the page.
 * The row goes to the loader, the ad block to the spawner, and the two badges to the row's data
 * view. Loader, spawner and filter sit together on the scrolled content object. Widgets are made
 * first and their pointers passed on last, when they all exist.
 */
#include "ads/native/box_collider_size_fitter_to_transform_size.h"
#include "ads/native/native_components_container.h"
#include "app/templates/native_ad_cover.h"
#include "app/templates/page_templates.h"
#include "app/templates/template_kit.h"
#include "catalogue/addon_data_list_asset.h"
#include "catalogue/addon_data_view.h"
#include "catalogue/addon_list_filter.h"
#include "catalogue/addon_list_loader.h"
#include "catalogue/native_ad_spawner_on_addons_list.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "settings/play_button_sound_on_click.h"
#include "shell/localized_text.h"

namespace {

constexpr const char* CATALOGUE_TABLE = "CatalogueTable";
constexpr float ROW_HEIGHT = 220.0f;
constexpr float ICON_SIZE = 168.0f;
constexpr float BADGE_SIZE = 72.0f;
constexpr float UPDATE_BADGE_SIZE = 64.0f;
constexpr float SEARCH_BAR_HEIGHT = 130.0f;
constexpr float SEARCH_BAR_GAP = 24.0f;
constexpr float TOGGLE_WIDTH = 360.0f;
// From the top the block stacks 32 of padding, the 140 icon, a gap of 20, 70 of body text, a gap
// of 14, the 252 picture and 32 of padding, which makes 560. The body text's offsets are plain
// numbers, so a change to one of these heights means working them out again.
constexpr float NATIVE_AD_HEIGHT = 560.0f;
constexpr float NATIVE_ICON_SIZE = 140.0f;
constexpr float NATIVE_AD_CHOICES_SIZE = 56.0f;
// The picture and the call to action share the bottom of the block: 32 + 480 + 280 + 32 = 824
// units, so in a narrower block they would overlap.
constexpr float NATIVE_IMAGE_WIDTH = 480.0f;
constexpr float NATIVE_IMAGE_HEIGHT = 252.0f;
// Beside the picture with room to spare inside the narrowest list (a 720-pixel
// screen with 40-pixel side insets leaves 864 units).
constexpr float NATIVE_ACTION_WIDTH = 280.0f;
constexpr float NATIVE_ACTION_HEIGHT = 120.0f;

// Made on the icon's top-right corner when the add-on's copy has an update.
Engine::Prefab UpdateBadgeTemplate() {
    return {"UpdateBadge", [](Engine::GameObject& root) {
                // Anchored to the parent's top-right corner, the badge reaches 32 units inward and
                // 24 outward, 56 a side. The icon lies 26 units from the top of its row, so the
                // badge still ends 2 units inside the card.
                Templates::Place(root, {1, 1}, {1, 1}, {-UPDATE_BADGE_SIZE / 2, -UPDATE_BADGE_SIZE / 2},
                                 {UPDATE_BADGE_SIZE / 2 - 8, UPDATE_BADGE_SIZE / 2 - 8});
                auto& image = root.AddComponent<Engine::Image>();
                image.SetColor(Templates::Theme::ACCENT);
                // Taps on the badge are left for the button beneath it.
                image.SetRaycastTarget(false);
                Templates::Place(Templates::AddLabel(root, "Mark", "\u2191", 44).GetGameObject(), {0, 0}, {1, 1});
            }};
}

// A check mark before the row's chevron while the add-on has a copy.
Engine::Prefab InstalledBadgeTemplate() {
    return {"InstalledBadge", [](Engine::GameObject& root) {
                // The badge spans from 192 to 120 units in from the row's right edge. The chevron
                // begins at 110 and the name ends at 202, which leaves 10 units on either side;
                // the three places have to be changed together.
                Templates::Place(root, {1, 0.5f}, {1, 0.5f}, {-120 - BADGE_SIZE, -BADGE_SIZE / 2}, {-120, BADGE_SIZE / 2});
                auto& image = root.AddComponent<Engine::Image>();
                image.SetColor(Templates::Theme::SUCCESS);
                image.SetRaycastTarget(false);
                Templates::Place(Templates::AddLabel(root, "Mark", "\u2713", 48).GetGameObject(), {0, 0}, {1, 1});
            }};
}

// One row: icon and name on a card; the root carries the button and is
// renamed "Addon:<Key>" when filled.
Engine::Prefab AddonRowTemplate() {
    return {"AddonRow", [](Engine::GameObject& root) {
                // Across the list's width before the list lays it out, as the
                // list will: its children are placed once, at their final size.
                auto& rect = Engine::RectTransform::Of(root);
                rect.SetAnchorMin({0, 1});
                rect.SetAnchorMax({1, 1});
                // The anchors span the parent's width, so the horizontal part is added to that
                // width: two margins less, to match the side padding of the list's layout group.
                // The vertical anchors coincide, so the second number is the full height.
                rect.SetSizeDelta({-2 * Templates::MARGIN, ROW_HEIGHT});
                root.AddComponent<Engine::Image>().SetColor(Templates::Theme::SURFACE);
                auto& button = root.AddComponent<Engine::Button>();
                root.AddComponent<PlayButtonSoundOnClick>();

                Engine::Image& icon = Templates::AddPanel(root, "AddonIcon", Engine::Color::White());
                icon.SetRaycastTarget(false);
                // (220 - 168) / 2 = 26, the same space to the left of the icon as above and below
                // it.
                float inset = (ROW_HEIGHT - ICON_SIZE) / 2;
                Templates::Place(icon.GetGameObject(), {0, 0.5f}, {0, 0.5f}, {inset, -ICON_SIZE / 2},
                                 {inset + ICON_SIZE, ICON_SIZE / 2});

                Engine::Text& name =
                    Templates::AddLabel(root, "AddonNameText", "", Templates::BUTTON_TEXT_SIZE, Engine::TextAnchor::MiddleLeft);
                name.SetBold(true);
                // The name starts at 168 + 2 * 26 + 8 = 228, which is 34 units after the icon's
                // right edge at 194. It stops 202 units short of the row's right edge even without
                // an installed badge, so the badge can appear without moving the text.
                Templates::Place(name.GetGameObject(), {0, 0}, {1, 1}, {ICON_SIZE + 2 * inset + 8, 0},
                                 {-130 - BADGE_SIZE, 0});

                Engine::Text& chevron = Templates::AddLabel(root, "Chevron", "\u203A", 96, Engine::TextAnchor::MiddleCenter,
                                                            Templates::Theme::TEXT_SECONDARY);
                Templates::Place(chevron.GetGameObject(), {1, 0}, {1, 1}, {-110, 0}, {-20, 0});

                // The icon, name and button already exist, but the badges go over as prefabs, to
                // be made under the view's control when an add-on calls for them.
                root.AddComponent<AddonDataView>(&icon, &name, &button, InstalledBadgeTemplate(), UpdateBadgeTemplate());
            }};
}

// An element of a native ad block: a child of the block's root (so its
// click guard lands beside it) with a box collider sized to its rectangle.
Engine::GameObject& AsNativeElement(Engine::GameObject& element) {
    // Callers wrap the element in this call inside the arguments of Place, so the components are
    // added before the rectangle is set. The final size is not known here, and the collider has to
    // get it from the fitter afterwards.
    element.AddComponent<Engine::BoxCollider>();
    element.AddComponent<Scripts::AD::Admob::BoxColliderSizeFitterToTransformSize>();
    return element;
}

// The block a native advertisement fills: icon, headline and advertiser at
// the top, the ad-choices logo in the corner, the body text, the picture and
// the call to action. It hides itself until an advertisement fills it. The
// root spans the list's width before the list lays it out, so the elements'
// click areas have their final size on their first frame.
Engine::Prefab NativeAdTemplate() {
    return {"NativeAd", [](Engine::GameObject& root) {
                auto& rect = Engine::RectTransform::Of(root);
                rect.SetAnchorMin({0, 1});
                rect.SetAnchorMax({1, 1});
                rect.SetSizeDelta({-2 * Templates::MARGIN, NATIVE_AD_HEIGHT});
                root.AddComponent<Engine::Image>().SetColor(Templates::Theme::SURFACE_RAISED);
                root.AddComponent<Engine::CanvasGroup>();
                const float pad = 32;
                // The same corner given twice to Place pins an element at a fixed size. Top-left
                // with top-right stretches it across the block, with the left offset counted from
                // one corner and the right offset from the other.
                const Engine::Vector2 topLeft{0, 1}, topRight{1, 1}, bottomLeft{0, 0}, bottomRight{1, 0};

                Engine::Image& icon = Templates::AddPanel(root, "Icon", Engine::Color::White());
                Templates::Place(AsNativeElement(icon.GetGameObject()), topLeft, topLeft,
                                 {pad, -pad - NATIVE_ICON_SIZE}, {pad + NATIVE_ICON_SIZE, -pad});

                // The text runs from 2 * 32 + 140 = 204 units on the left to 2 * 32 + 56 = 120
                // short of the right edge. That keeps one padding of 32 clear of both the icon and
                // the ad-choices logo.
                const float textLeft = 2 * pad + NATIVE_ICON_SIZE, textRight = -2 * pad - NATIVE_AD_CHOICES_SIZE;
                Engine::Text& headline = Templates::AddLabel(root, "HeadlineText", "", 44, Engine::TextAnchor::MiddleLeft);
                headline.SetBold(true);
                Templates::Place(AsNativeElement(headline.GetGameObject()), topLeft, topRight, {textLeft, -pad - 70},
                                 {textRight, -pad});
                Engine::Text& advertiser = Templates::AddLabel(root, "AdvertiserText", "", 34,
                                                               Engine::TextAnchor::MiddleLeft,
                                                               Templates::Theme::TEXT_SECONDARY);
                // Measured down from the top, the headline takes 32 to 102 and the advertiser 106
                // to 156, so both stay within the icon's height, 32 to 172.
                Templates::Place(AsNativeElement(advertiser.GetGameObject()), topLeft, topRight,
                                 {textLeft, -pad - 124}, {textRight, -pad - 74});

                Engine::Image& adChoices = Templates::AddPanel(root, "AdChoicesLogo", Engine::Color::White());
                Templates::Place(AsNativeElement(adChoices.GetGameObject()), topRight, topRight,
                                 {-pad - NATIVE_AD_CHOICES_SIZE, -pad - NATIVE_AD_CHOICES_SIZE}, {-pad, -pad});

                Engine::Text& body = Templates::AddLabel(root, "BodyText", "", 34, Engine::TextAnchor::UpperLeft);
                body.SetWrap(true);
                Templates::Place(AsNativeElement(body.GetGameObject()), topLeft, topRight, {pad, -262}, {-pad, -192});

                Engine::Image& image = Templates::AddPanel(root, "Image", Engine::Color::White());
                Templates::Place(AsNativeElement(image.GetGameObject()), bottomLeft, bottomLeft, {pad, pad},
                                 {pad + NATIVE_IMAGE_WIDTH, pad + NATIVE_IMAGE_HEIGHT});

                Engine::Image& action = Templates::AddPanel(root, "CallToActionBackground", Templates::Theme::ACCENT);
                // The background is plain decoration with no collider. The label made next has the
                // same rectangle and carries the click area for the whole button, so the two must
                // be moved and resized together.
                action.SetRaycastTarget(false);
                Templates::Place(action.GetGameObject(), bottomRight, bottomRight, {-pad - NATIVE_ACTION_WIDTH, pad},
                                 {-pad, pad + NATIVE_ACTION_HEIGHT});
                Engine::Text& callToAction =
                    Templates::AddLabel(root, "CallToActionText", "Learn more", 46, Engine::TextAnchor::MiddleCenter);
                callToAction.SetBold(true);
                Templates::Place(AsNativeElement(callToAction.GetGameObject()), bottomRight, bottomRight,
                                 {-pad - NATIVE_ACTION_WIDTH, pad}, {-pad, pad + NATIVE_ACTION_HEIGHT});

                // Pointers to the seven elements that were given colliders. The call to action's
                // background is left out, so the container is not told of it.
                Scripts::AD::Admob::NativeComponentsContainer::Elements elements;
                elements.adChoicesLogo = &adChoices;
                elements.headlineText = &headline;
                elements.icon = &icon;
                elements.callToActionText = &callToAction;
                elements.image = &image;
                elements.bodyText = &body;
                elements.advertiserText = &advertiser;
                root.AddComponent<Scripts::AD::Admob::NativeComponentsContainer>(elements);
            }};
}

// A label from the catalogue's own table.
Engine::Text& AddCatalogueLabel(Engine::GameObject& parent, const std::string& name, const std::string& key,
                                int fontSize, Engine::TextAnchor alignment, Engine::Color color) {
    // The label is created empty because its words come from the LocalizedText added next, which
    // is given the catalogue's table by name.
    Engine::Text& label = Templates::AddLabel(parent, name, "", fontSize, alignment, color);
    label.GetGameObject().AddComponent<LocalizedText>(key, CATALOGUE_TABLE);
    return label;
}

// The search field and the installed-only toggle in one band under the
// header, outside the scrolled content.
AddonListFilter::Controls AddSearchBar(Engine::GameObject& safeZone) {
    // Offsets count down from the safe zone's top edge, so they are negative. AddonsTemplate
    // repeats this sum for the top of the list, so a change to the band's place or height must
    // keep the two in step.
    const float top = -Templates::HEADER_HEIGHT - SEARCH_BAR_GAP;
    const float m = Templates::MARGIN;
    // The nothing-found label is not set here, since it belongs to the scroll view; AddonsTemplate
    // fills that field in before it passes the controls on.
    AddonListFilter::Controls controls;

    Engine::Image& field = Templates::AddPanel(safeZone, "SearchField", Templates::Theme::SURFACE);
    Engine::GameObject& fieldObject = field.GetGameObject();
    // The right edge stops 24 units before the toggle, which takes the last 360 units inside the
    // margin.
    Templates::Place(fieldObject, {0, 1}, {1, 1}, {m, top - SEARCH_BAR_HEIGHT}, {-m - TOGGLE_WIDTH - 24, top});
    auto& input = fieldObject.AddComponent<Engine::InputField>();
    input.SetCharacterLimit(64);
    Engine::Text& text = Templates::AddLabel(fieldObject, "Text", "", Templates::BODY_SIZE,
                                             Engine::TextAnchor::MiddleLeft);
    Templates::Place(text.GetGameObject(), {0, 0}, {1, 1}, {36, 0}, {-36, 0});
    Engine::Text& placeholder = AddCatalogueLabel(fieldObject, "Placeholder", "SearchPlaceholder",
                                                  Templates::BODY_SIZE, Engine::TextAnchor::MiddleLeft,
                                                  Templates::Theme::TEXT_SECONDARY);
    // The same rectangle as the typed text, so the first typed letter lands where the placeholder
    // began.
    Templates::Place(placeholder.GetGameObject(), {0, 0}, {1, 1}, {36, 0}, {-36, 0});
    input.SetTextComponent(&text);
    input.SetPlaceholder(&placeholder);
    controls.searchField = &input;

    Engine::Button& toggle = Templates::AddButton(safeZone, "InstalledOnlyToggle", "", Templates::Theme::SURFACE_RAISED);
    Templates::Place(toggle.GetGameObject(), {1, 1}, {1, 1}, {-m - TOGGLE_WIDTH, top - SEARCH_BAR_HEIGHT}, {-m, top});
    // The caption is made here, not through the button's own key, because its words are in the
    // catalogue's table.
    Engine::Text& toggleLabel = AddCatalogueLabel(toggle.GetGameObject(), "Label", "InstalledOnly", 34,
                                                  Engine::TextAnchor::MiddleCenter, Templates::Theme::TEXT_PRIMARY);
    toggleLabel.SetBold(true);
    Templates::Place(toggleLabel.GetGameObject(), {0, 0}, {1, 1}, {16, 0}, {-16, 0});
    controls.installedOnlyToggle = &toggle;
    // The button's own background, for the filter to recolour. The off colour below is the one the
    // button was created with, so the toggle starts out looking switched off; keep the two equal.
    controls.toggleImage = toggle.GetGameObject().GetComponent<Engine::Image>();
    controls.onColor = Templates::Theme::SUCCESS;
    controls.offColor = Templates::Theme::SURFACE_RAISED;
    return controls;
}

}  // namespace

Engine::Prefab AddonsTemplate() {
    return {"Addons", [](Engine::GameObject& root) {
                Engine::GameObject& safeZone = Templates::BuildPageRoot(root);
                Engine::GameObject& header = Templates::AddHeader(safeZone, "AddonsTitle");
                Templates::AddReturnButton(header, Page::MainMenu);
                // Ad blocks scrolled under the header or into the banner's
                // room below the list take no taps there.
                Templates::AddNativeAdCover(header);
                // The strip hangs below the safe zone, from its bottom edge down by twice the
                // banner's reserve. The list ends at that same edge, so the cover takes no taps
                // from rows in view.
                Engine::GameObject& bannerRoom = root.GetWorld().CreateObject("BannerRoom", &safeZone);
                Templates::Place(bannerRoom, {0, 0}, {1, 0}, {0, -2 * Templates::BANNER_RESERVE}, {0, 0});
                Templates::AddNativeAdCover(bannerRoom);

                AddonListFilter::Controls filter = AddSearchBar(safeZone);

                // The list: a clipped vertical scroll view over the area below the search bar.
                auto& world = root.GetWorld();
                Engine::GameObject& view = world.CreateObject("AddonsScrollView", &safeZone);
                // The header, a gap of 24, the search band of 130 and another gap of 24: the list
                // starts 178 units below the header.
                const float listTop = Templates::HEADER_HEIGHT + 2 * SEARCH_BAR_GAP + SEARCH_BAR_HEIGHT;
                Templates::Place(view, {0, 0}, {1, 1}, {0, 0}, {0, -listTop});
                view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());  // catches drags between rows
                auto& scroll = view.AddComponent<Engine::ScrollView>();
                scroll.SetVertical(true);
                scroll.SetHorizontal(false);
                scroll.SetClipping(true);

                Engine::GameObject& content = world.CreateObject("Content", &view);
                auto& contentRect = Engine::RectTransform::Of(content);
                // With the pivot at the top centre the content keeps its top edge in place and
                // grows downward as rows are added. Its height starts at zero and is then set by
                // the layout group, which fits it to the children.
                contentRect.SetPivot({0.5f, 1});
                Templates::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
                auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
                int margin = static_cast<int>(Templates::MARGIN);
                // The side padding has to equal the margins taken off the width of the row and ad
                // roots, or their children would be placed for a width that the list then changes.
                // Padding is in whole units, so a fraction in MARGIN would be lost here.
                layout.SetPadding({margin, margin, margin / 2, margin});
                layout.SetSpacing(28);
                layout.SetStretchChildrenAcross(true);
                layout.SetFitSizeToChildren(true);
                scroll.SetContent(&contentRect);

                content.AddComponent<NativeAdSpawnerOnAddonsList>(NativeAdTemplate());
                // The list of add-ons is read from the world while the page is being built, so
                // that system must be there by then.
                content.AddComponent<AddonListLoader>(AddonRowTemplate(), world.System<AddonDataListAsset>().List());

                // Over the list's area, outside its content.
                Engine::Text& nothingFound = AddCatalogueLabel(view, "NothingFoundText", "NothingFound",
                                                               Templates::BODY_SIZE, Engine::TextAnchor::MiddleCenter,
                                                               Templates::Theme::TEXT_SECONDARY);
                // A band 160 units high, from 100 to 260 below the top of the list.
                Templates::Place(nothingFound.GetGameObject(), {0, 1}, {1, 1}, {Templates::MARGIN, -260},
                                 {-Templates::MARGIN, -100});
                // Set before the next line, which hands the completed controls to the filter.
                filter.nothingFoundText = &nothingFound.GetGameObject();
                content.AddComponent<AddonListFilter>(filter);
            }};
}
