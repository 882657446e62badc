/*
 * Builds the sheet's object tree under a root canvas of its own and wires the two buttons back to
 * the ShareSheet component on that root. Copy writes the text to the clipboard and the log and
 * then goes through Close, so both buttons end in destroying the root object.
 */
#include "platform/share_sheet.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/io/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_kit.h"
#include "platform/clipboard.h"

namespace Platform {
namespace {

constexpr Engine::Color BACKDROP_COLOR = Engine::Color::Rgb(0, 0, 0, 140);
constexpr Engine::Color PANEL_COLOR = Engine::Color::Rgb(245, 246, 250);
constexpr Engine::Color TEXT_COLOR = Engine::Color::Rgb(32, 34, 40);
constexpr Engine::Color FAINT_TEXT_COLOR = Engine::Color::Rgb(96, 100, 112);
constexpr Engine::Color COPY_COLOR = Engine::Color::Rgb(38, 110, 235);
constexpr Engine::Color CLOSE_COLOR = Engine::Color::Rgb(222, 225, 232);
constexpr float PANEL_HEIGHT = 720;
constexpr float MARGIN = 60;

// A rect anchored to the top of its parent, `top` pixels down, `height` tall,
// spanning the width between the margins.
Engine::RectTransform& TopRow(Engine::GameObject& object, float top, float height) {
    auto& rect = Engine::RectTransform::Of(object);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    // The anchors span the parent's full width, so the width here is relative to it: -2 * 60 makes
    // the row 120 narrower than the panel, and the centred pivot splits that into 60 on each side.
    rect.SetSizeDelta({-2 * MARGIN, height});
    // Up is positive, so a distance down from the top edge is negated.
    rect.SetAnchoredPosition({0, -top});
    return rect;
}

Engine::Button& AddButton(Engine::World& world, Engine::GameObject& panel, const std::string& name,
                          const std::string& caption, float top, Engine::Color color, Engine::Color textColor) {
    auto& object = world.CreateObject(name, &panel);
    TopRow(object, top, 150);
    Engine::AddSolidImage(object, color);
    auto& button = object.AddComponent<Engine::Button>();
    Engine::AddLabel(Engine::AddFillingChild(object, "Text"), caption, {.fontSize = 46, .color = textColor});
    return button;
}

}  // namespace

Engine::GameObject& ShareSheet::Open(Engine::World& world, const std::string& text) {
    auto& root = world.CreateObject("ShareSheet");
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(SORTING_ORDER);
    // The component keeps its own string, because Copy runs on a later click, when the caller's
    // text may be gone.
    auto& sheet = root.AddComponent<ShareSheet>(text);

    Engine::AddSolidImage(Engine::AddFillingChild(root, "Backdrop"), BACKDROP_COLOR);

    auto& panel = world.CreateObject("Panel", &root);
    auto& panelRect = Engine::RectTransform::Of(panel);
    // Anchors and pivot sit on the bottom edge, so the panel takes the full width and rises
    // PANEL_HEIGHT from the bottom.
    panelRect.SetAnchorMin({0, 0});
    panelRect.SetAnchorMax({1, 0});
    panelRect.SetPivot({0.5f, 0});
    panelRect.SetSizeDelta({0, PANEL_HEIGHT});
    panelRect.SetAnchoredPosition({0, 0});
    Engine::AddSolidImage(panel, PANEL_COLOR);

    auto& title = world.CreateObject("TitleText", &panel);
    TopRow(title, 50, 70);
    Engine::AddLabel(Engine::AddFillingChild(title, "Text"), "Share",
                     {.fontSize = 52, .alignment = Engine::TextAnchor::MiddleLeft, .color = TEXT_COLOR, .bold = true});

    auto& shared = world.CreateObject("ShareText", &panel);
    TopRow(shared, 140, 150);
    Engine::AddLabel(shared, text,
                     {.fontSize = 36, .alignment = Engine::TextAnchor::MiddleLeft, .color = FAINT_TEXT_COLOR});

    // The click handlers outlive this call, so they capture the handle by value.
    Engine::Handle<ShareSheet> handle(sheet);
    // The button rows have to fit the panel's 720: Copy covers 330 to 480 and Close 510 to 660,
    // which leaves 30 between them and 60 below.
    AddButton(world, panel, "CopyButton", "Copy", 330, COPY_COLOR, Engine::Color::White())
        .OnClick()
        .Connect(handle, [handle] { handle->Copy(); });
    AddButton(world, panel, "CloseShareSheetButton", "Close", 510, CLOSE_COLOR, TEXT_COLOR)
        .OnClick()
        .Connect(handle, [handle] { handle->Close(); });
    return root;
}

void ShareSheet::Copy() {
    Clipboard::SetText(_text);
    Engine::Log::Info("Copied to clipboard: " + _text);
    Close();
}

void ShareSheet::Close() { GetWorld().Destroy(GetGameObject()); }

}  // namespace Platform
