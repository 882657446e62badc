/*
 * Builds the demo's object tree in code: a canvas root, then one helper per part of the screen.
 * The helpers place objects at fixed distances from the parent's edges, and those that make
 * something the controller needs also write its handle into a shared Parts value. BuildDemoScene
 * runs them in drawing order and then moves the filled Parts into a DemoController on the root.
 */
#include "demo/demo_scene.h"

#include "demo/demo_controller.h"
#include "demo/demo_fill_bar.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/runner/launch_config.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_kit.h"

namespace Demo {
namespace {

using namespace Engine;

constexpr int ROW_COUNT = 20;
constexpr float MARGIN = 60;
const Color BACKGROUND = Color::Rgb(28, 34, 48);
const Color PANEL = Color::Rgb(44, 54, 76);
const Color ACCENT = Color::Rgb(64, 140, 230);
const Color ROW_A = Color::Rgb(52, 64, 90);
const Color ROW_B = Color::Rgb(60, 74, 104);

// A band across the parent, `top` pixels below its top edge.
RectTransform& TopBand(GameObject& object, float top, float height, float left = MARGIN, float right = MARGIN) {
    RectTransform& rect = RectTransform::Of(object);
    // The anchors span the parent's width, so the size delta is what to take off it, and the
    // position shifts the centre by half the difference of the margins. With left 60 and right 260
    // in a parent 1080 wide, the width is 1080 - 320 = 760 and the centre moves by -100 to 440, so
    // the band runs from 60 to 820. The top is negated because y grows upwards.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-(left + right), height});
    rect.SetAnchoredPosition({(left - right) / 2, -top});
    return rect;
}

// A fixed-size box whose top-left corner is (x, top) from the parent's top-left.
RectTransform& Box(GameObject& object, float x, float top, float width, float height) {
    RectTransform& rect = RectTransform::Of(object);
    // Both anchors and the pivot sit in the same corner, so the size delta is the size itself and
    // does not follow the parent's.
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, -top});
    return rect;
}

// An image with a button and a centred caption filling it.
Button& NewButton(const std::string& name, GameObject& parent, const std::string& caption, Color color) {
    GameObject& object = AddUiChild(parent, name);
    AddSolidImage(object, color);
    Button& button = object.AddComponent<Button>();
    GameObject& label = AddFillingChild(object, "Text");
    AddLabel(label, caption, {.fontSize = 44});
    return button;
}

// ---- the steps of the scene, in the order of drawing (later objects lie over earlier ones)

void AddBackground(GameObject& root) {
    GameObject& background = AddFillingChild(root, "Background");
    AddSolidImage(background, BACKGROUND);
}

// Tops and heights are worked out by hand: the title ends at 60 + 110 = 170 and the next line
// starts at 190. Making a band taller means moving those below it, down to the list at 1300.
void AddTitles(GameObject& root) {
    GameObject& title = AddUiChild(root, "TitleText");
    TopBand(title, 60, 110);
    AddLabel(title, "Add-on Catalogue", {.fontSize = 72, .bold = true});
    GameObject& english = AddUiChild(root, "EnglishText");
    TopBand(english, 190, 70);
    AddLabel(english, "Hello! This is the engine's demonstration.", {.fontSize = 44});
    GameObject& russian = AddUiChild(root, "RussianText");
    TopBand(russian, 270, 70);
    AddLabel(russian, "Привет! Это демонстрация движка.", {.fontSize = 44});
}

// A picture, one faded by its half-transparent group, and one that is not shipped.
void AddPictures(GameObject& root) {
    GameObject& picture = AddUiChild(root, "DemoPicture");
    Box(picture, MARGIN, 370, 480, 240);
    picture.AddComponent<Image>().SetSprite(Sprite::FromPicture("pictures/demo/landscape.png", 480, 240));
    GameObject& faded = AddUiChild(root, "FadedGroup");
    Box(faded, 600, 370, 240, 240);
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& badge = AddFillingChild(faded, "BadgePicture");
    badge.AddComponent<Image>().SetSprite(Sprite::FromPicture("pictures/demo/badge.png", 128, 128));
    GameObject& missing = AddUiChild(root, "MissingPicture");
    // Top 430 and height 120 put its middle at 490, level with the two 240-high boxes that start
    // at 370.
    Box(missing, 880, 430, 120, 120);
    missing.AddComponent<Image>().SetSprite(Sprite::FromPicture("pictures/demo/not_shipped.png", 64, 64));
}

void AddFillBar(GameObject& root) {
    GameObject& bar = AddUiChild(root, "FillBar");
    TopBand(bar, 650, 60, MARGIN, 260);
    AddSolidImage(bar, PANEL);
    GameObject& fill = AddFillingChild(bar, "FillBarFill");
    Image& fillImage = AddSolidImage(fill, Color::Rgb(90, 200, 110), PointerCatch::PassesThrough);
    fillImage.SetType(Image::Type::Filled);
    fillImage.SetFillAmount(0);
    // The label hangs on the root, not on the bar: the band keeps 260 free on its right, and the
    // text goes there.
    GameObject& percent = AddUiChild(root, "FillPercentText");
    Box(percent, 840, 650, 180, 60);
    Text& percentText = AddLabel(percent, "0%", {.fontSize = 44, .alignment = TextAnchor::MiddleRight});
    bar.AddComponent<DemoFillBar>().SetParts(&fillImage, &percentText);
}

// The tap counter, the blocker and store buttons, and the read-outs of the
// last key and the chosen row.
void AddControls(GameObject& root, DemoController::Parts& parts) {
    Button& demoButton = NewButton("DemoButton", root, "Tap me · Нажми", ACCENT);
    TopBand(demoButton.GetGameObject(), 760, 140, 240, 240);
    GameObject& count = AddUiChild(root, "ClickCountText");
    TopBand(count, 910, 60);
    parts.clickCountText = &AddLabel(count, "Taps: 0", {.fontSize = 40});
    parts.demoButton = &demoButton;

    Button& toggle = NewButton("BlockerToggleButton", root, "Block input", PANEL);
    Box(toggle.GetGameObject(), MARGIN, 1000, 460, 120);
    parts.blockerToggleButton = &toggle;
    Button& store = NewButton("StoreLinkButton", root, "Store page", PANEL);
    Box(store.GetGameObject(), 560, 1000, 460, 120);
    parts.storeLinkButton = &store;

    GameObject& lastKey = AddUiChild(root, "LastKeyText");
    TopBand(lastKey, 1140, 60);
    parts.lastKeyText = &AddLabel(lastKey, "Last key: none", {.fontSize = 40, .alignment = TextAnchor::MiddleLeft});
    GameObject& selected = AddUiChild(root, "SelectedText");
    TopBand(selected, 1210, 60);
    parts.selectedText = &AddLabel(selected, "Selected: none", {.fontSize = 40, .alignment = TextAnchor::MiddleLeft});
}

// The list: the view is its own viewport and clips its rows.
void AddList(GameObject& root, DemoController::Parts& parts) {
    GameObject& list = AddUiChild(root, "DemoList");
    RectTransform& listRect = RectTransform::Of(list);
    // Anchored to all four sides, so the list takes the height that is left. It stops 100 above
    // the bottom and starts 1300 below the top, 30 under the selected line, which ends at 1270.
    listRect.SetAnchorMin({0, 0});
    listRect.SetAnchorMax({1, 1});
    listRect.SetOffsetMin({MARGIN, 100});
    listRect.SetOffsetMax({-MARGIN, -1300});
    AddSolidImage(list, PANEL);
    ScrollView& scroll = list.AddComponent<ScrollView>();
    GameObject& content = AddUiChild(list, "Content");
    // The height starts at 0 because the layout group is set to fit the content to its rows: 20
    // rows of 110, 19 gaps of 12 and 20 at each end come to 2468.
    TopBand(content, 0, 0, 0, 0);
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({20, 20, 20, 20});
    layout.SetSpacing(12);
    layout.SetStretchChildrenAcross(true);
    layout.SetFitSizeToChildren(true);
    scroll.SetContent(&RectTransform::Of(content));
    scroll.SetVertical(true);
    scroll.SetHorizontal(false);

    for (int i = 0; i < ROW_COUNT; ++i) {
        std::string caption = "Item " + std::to_string(i + 1) + " · Элемент " + std::to_string(i + 1);
        // Object names count from 0 and captions from 1, so Row0 shows Item 1.
        Button& row = NewButton("Row" + std::to_string(i), content, caption, i % 2 ? ROW_B : ROW_A);
        RectTransform::Of(row.GetGameObject()).SetSizeDelta({0, 110});
        parts.rows.push_back(&row);
        parts.rowNames.push_back("Item " + std::to_string(i + 1));
    }
}

// Over everything, hidden at first: catches every tap while shown.
void AddInputBlocker(GameObject& root, DemoController::Parts& parts) {
    GameObject& blocker = AddFillingChild(root, "InputBlocker");
    CanvasGroup& group = blocker.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(true);
    AddSolidImage(blocker, Color::Rgb(0, 0, 0, 200));
    // A child of the blocker, so it appears and goes with it and lies above the dark layer.
    Button& hide = NewButton("HideBlockerButton", blocker, "Hide the blocker", ACCENT);
    RectTransform::Of(hide.GetGameObject()).SetSizeDelta({600, 140});
    blocker.SetActive(false);
    parts.hideBlockerButton = &hide;
    parts.inputBlocker = &blocker;
}

}  // namespace

void BuildDemoScene(World& world, const LaunchConfig& config) {
    GameObject& root = world.CreateObject("DemoCanvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    DemoController::Parts parts;
    parts.audioSource = &root.AddComponent<AudioSource>();
    // A clip object comes back even when the file is absent, because nothing is read until the
    // first play.
    parts.clickClip = AudioClip::Load("sounds/demo/click.wav");
    parts.storeAddress = "https://play.google.com/store/apps/details?id=" + config.appId;

    AddBackground(root);
    AddTitles(root);
    AddPictures(root);
    AddFillBar(root);
    AddControls(root, parts);
    AddList(root, parts);
    // Keep this the last of the steps: a later child of the root would be drawn over the blocker.
    AddInputBlocker(root, parts);
    // The parts are moved away here, so a helper that fills them has to run before this line.
    root.AddComponent<DemoController>().SetParts(std::move(parts));
}

}  // namespace Demo
