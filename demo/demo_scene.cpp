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

GameObject& NewObject(World& world, const std::string& name, GameObject& parent) {
    GameObject& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

// A band across the parent, `top` pixels below its top edge.
RectTransform& TopBand(GameObject& object, float top, float height, float left = MARGIN, float right = MARGIN) {
    RectTransform& rect = RectTransform::Of(object);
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
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, -top});
    return rect;
}

Text& AddLabel(GameObject& object, const std::string& text, int size, TextAnchor alignment, Color color = Color::White()) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

Image& AddColor(GameObject& object, Color color) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
}

// An image with a button and a centred caption filling it.
Button& NewButton(World& world, const std::string& name, GameObject& parent, const std::string& caption, Color color) {
    GameObject& object = NewObject(world, name, parent);
    AddColor(object, color);
    Button& button = object.AddComponent<Button>();
    GameObject& label = NewObject(world, "Text", object);
    RectTransform::Of(label).Stretch();
    AddLabel(label, caption, 44, TextAnchor::MiddleCenter);
    return button;
}

// ---- the steps of the scene, in the order of drawing (later objects lie over earlier ones)

void AddBackground(World& world, GameObject& root) {
    GameObject& background = NewObject(world, "Background", root);
    RectTransform::Of(background).Stretch();
    AddColor(background, BACKGROUND);
}

void AddTitles(World& world, GameObject& root) {
    GameObject& title = NewObject(world, "TitleText", root);
    TopBand(title, 60, 110);
    AddLabel(title, "Add-on Catalogue", 72, TextAnchor::MiddleCenter).SetBold(true);
    GameObject& english = NewObject(world, "EnglishText", root);
    TopBand(english, 190, 70);
    AddLabel(english, "Hello! This is the engine's demonstration.", 44, TextAnchor::MiddleCenter);
    GameObject& russian = NewObject(world, "RussianText", root);
    TopBand(russian, 270, 70);
    AddLabel(russian, "Привет! Это демонстрация движка.", 44, TextAnchor::MiddleCenter);
}

// A picture, one faded by its half-transparent group, and one that is not shipped.
void AddPictures(World& world, GameObject& root) {
    GameObject& picture = NewObject(world, "DemoPicture", root);
    Box(picture, MARGIN, 370, 480, 240);
    picture.AddComponent<Image>().SetSprite(Sprite::FromPicture("pictures/demo/landscape.png", 480, 240));
    GameObject& faded = NewObject(world, "FadedGroup", root);
    Box(faded, 600, 370, 240, 240);
    faded.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& badge = NewObject(world, "BadgePicture", faded);
    RectTransform::Of(badge).Stretch();
    badge.AddComponent<Image>().SetSprite(Sprite::FromPicture("pictures/demo/badge.png", 128, 128));
    GameObject& missing = NewObject(world, "MissingPicture", root);
    Box(missing, 880, 430, 120, 120);
    missing.AddComponent<Image>().SetSprite(Sprite::FromPicture("pictures/demo/not_shipped.png", 64, 64));
}

void AddFillBar(World& world, GameObject& root) {
    GameObject& bar = NewObject(world, "FillBar", root);
    TopBand(bar, 650, 60, MARGIN, 260);
    AddColor(bar, PANEL);
    GameObject& fill = NewObject(world, "FillBarFill", bar);
    RectTransform::Of(fill).Stretch();
    Image& fillImage = AddColor(fill, Color::Rgb(90, 200, 110));
    fillImage.SetType(Image::Type::Filled);
    fillImage.SetFillAmount(0);
    fillImage.SetRaycastTarget(false);
    GameObject& percent = NewObject(world, "FillPercentText", root);
    Box(percent, 840, 650, 180, 60);
    Text& percentText = AddLabel(percent, "0%", 44, TextAnchor::MiddleRight);
    bar.AddComponent<DemoFillBar>().SetParts(&fillImage, &percentText);
}

// The tap counter, the blocker and store buttons, and the read-outs of the
// last key and the chosen row.
void AddControls(World& world, GameObject& root, DemoController::Parts& parts) {
    Button& demoButton = NewButton(world, "DemoButton", root, "Tap me · Нажми", ACCENT);
    TopBand(demoButton.GetGameObject(), 760, 140, 240, 240);
    GameObject& count = NewObject(world, "ClickCountText", root);
    TopBand(count, 910, 60);
    parts.clickCountText = &AddLabel(count, "Taps: 0", 40, TextAnchor::MiddleCenter);
    parts.demoButton = &demoButton;

    Button& toggle = NewButton(world, "BlockerToggleButton", root, "Block input", PANEL);
    Box(toggle.GetGameObject(), MARGIN, 1000, 460, 120);
    parts.blockerToggleButton = &toggle;
    Button& store = NewButton(world, "StoreLinkButton", root, "Store page", PANEL);
    Box(store.GetGameObject(), 560, 1000, 460, 120);
    parts.storeLinkButton = &store;

    GameObject& lastKey = NewObject(world, "LastKeyText", root);
    TopBand(lastKey, 1140, 60);
    parts.lastKeyText = &AddLabel(lastKey, "Last key: none", 40, TextAnchor::MiddleLeft);
    GameObject& selected = NewObject(world, "SelectedText", root);
    TopBand(selected, 1210, 60);
    parts.selectedText = &AddLabel(selected, "Selected: none", 40, TextAnchor::MiddleLeft);
}

// The list: the view is its own viewport and clips its rows.
void AddList(World& world, GameObject& root, DemoController::Parts& parts) {
    GameObject& list = NewObject(world, "DemoList", root);
    RectTransform& listRect = RectTransform::Of(list);
    listRect.SetAnchorMin({0, 0});
    listRect.SetAnchorMax({1, 1});
    listRect.SetOffsetMin({MARGIN, 100});
    listRect.SetOffsetMax({-MARGIN, -1300});
    AddColor(list, PANEL);
    ScrollView& scroll = list.AddComponent<ScrollView>();
    GameObject& content = NewObject(world, "Content", list);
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
        Button& row = NewButton(world, "Row" + std::to_string(i), content, caption, i % 2 ? ROW_B : ROW_A);
        RectTransform::Of(row.GetGameObject()).SetSizeDelta({0, 110});
        parts.rows.push_back(&row);
        parts.rowNames.push_back("Item " + std::to_string(i + 1));
    }
}

// Over everything, hidden at first: catches every tap while shown.
void AddInputBlocker(World& world, GameObject& root, DemoController::Parts& parts) {
    GameObject& blocker = NewObject(world, "InputBlocker", root);
    RectTransform::Of(blocker).Stretch();
    CanvasGroup& group = blocker.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(true);
    AddColor(blocker, Color::Rgb(0, 0, 0, 200));
    Button& hide = NewButton(world, "HideBlockerButton", blocker, "Hide the blocker", ACCENT);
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
    parts.clickClip = AudioClip::Load("sounds/demo/click.wav");
    parts.storeAddress = "https://play.google.com/store/apps/details?id=" + config.appId;

    AddBackground(world, root);
    AddTitles(world, root);
    AddPictures(world, root);
    AddFillBar(world, root);
    AddControls(world, root, parts);
    AddList(world, root, parts);
    AddInputBlocker(world, root, parts);
    root.AddComponent<DemoController>().SetParts(std::move(parts));
}

}  // namespace Demo
