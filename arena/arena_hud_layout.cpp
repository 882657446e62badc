/*
 * Builds the interface's object tree under one canvas and hands back pointers to the widgets that
 * the scene connects afterwards. The root object and one output struct pass through the builders
 * in turn, and each fills in the fields for the widgets it creates. Nothing is wired here: the
 * buttons come back without click handlers, and the read-outs hold starting text until other
 * components write to them.
 */
#include "arena/arena_hud_layout.h"

#include <fmt/format.h>

#include "arena/ui_pieces.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"

namespace Arena {
namespace {

using namespace Engine;
using namespace Ui;

const Color PLAYER_BAR = Color::Rgb(90, 220, 90);
const Color ENEMY_BAR = Color::Rgb(220, 60, 50);

// Anchored to both top corners with a width delta of 0, the bar spans the canvas and hangs 300
// units down from its top edge. The rows are stacked by hand: offset plus height gives 84, 136,
// 216 and 278, each short of the next row's offset (92, 160, 222) and of the bar's 300.
void BuildTopBar(GameObject& hud, ArenaHudLayout& out) {
    GameObject& top = AddUiChild(hud, "TopBar");
    RectTransform& rect = RectTransform::Of(top);
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 300});
    AddSolidImage(top, PANEL, PointerCatch::PassesThrough);
    Label("PlayerLabel", top, {0, 1}, {40, -24}, {300, 60}, "Player", 44, TextAnchor::MiddleLeft, true);
    out.playerBar = &Bar("PlayerHealthBar", top, {0, 1}, {40, -92}, {460, 44}, PLAYER_BAR);
    Label("EnemyLabel", top, {1, 1}, {-40, -24}, {300, 60}, "Enemy", 44, TextAnchor::MiddleRight, true);
    out.enemyBar = &Bar("EnemyHealthBar", top, {1, 1}, {-40, -92}, {460, 44}, ENEMY_BAR);
    // These starting strings follow the formats that ArenaHud writes, which replaces them once it
    // runs.
    out.goldText = &Label("GoldText", top, {0, 1}, {40, -160}, {460, 56}, "Gold: 0", 42, TextAnchor::MiddleLeft);
    out.levelText =
        &Label("LevelText", top, {0, 1}, {40, -222}, {560, 56}, "Level 1  XP 0/100", 42, TextAnchor::MiddleLeft);
    out.scoreText = &Label("ScoreText", top, {1, 1}, {-40, -160}, {460, 56}, "Score: 0", 42, TextAnchor::MiddleRight);
    out.speedText = &Label("SpeedText", top, {1, 1}, {-40, -222}, {460, 56}, "Speed 5.0", 42, TextAnchor::MiddleRight);
}

// The chat's history, newest line at the bottom; older lines run off the
// top of the view, which clips them.
Text& ChatHistory(GameObject& hud) {
    GameObject& view = AddUiChild(hud, "ChatView");
    // Starts at 420, which leaves 20 units above the 400-unit bottom bar.
    Place(view, {0, 0}, {40, 420}, {720, 160});
    AddSolidImage(view, Color::Rgb(20, 24, 34, 120), PointerCatch::PassesThrough);
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.SetVertical(false);
    GameObject& history = AddUiChild(view, "ChatHistoryText");
    RectTransform& rect = RectTransform::Of(history);
    rect.Stretch();
    scroll.SetContent(&rect);
    return AddLabel(history, "Chat",
                    {.fontSize = 34, .alignment = TextAnchor::LowerLeft, .color = Color::Rgb(225, 230, 240)});
}

// Mirrors the top bar along the bottom edge. From the bottom up, the left side holds the shop
// buttons (40 to 160), the chat row (180 to 280) and the hint (300 to 380), so a taller row means
// moving those above it.
void BuildBottomBar(GameObject& hud, const std::vector<ShopOffer>& offers, ArenaHudLayout& out) {
    GameObject& bottom = AddUiChild(hud, "BottomBar");
    RectTransform& rect = RectTransform::Of(bottom);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({0, 400});
    AddSolidImage(bottom, PANEL, PointerCatch::PassesThrough);
    Label("HintText", bottom, {0, 0}, {40, 300}, {760, 80}, "Arrows: move   Q: shockwave   Esc: pause", 32,
          TextAnchor::MiddleLeft);
    out.chatInput = &TextField("ChatInput", bottom, {0, 0}, {40, 180}, {560, 100}, "Say something");
    out.sendChatButton = &TextButton("SendChatButton", bottom, {0, 0}, {620, 180}, {180, 100}, "Send", 44);
    for (size_t i = 0; i < offers.size(); ++i) {
        const ShopOffer& offer = offers[i];
        // A step of 255 with a width of 235 leaves a gap of 20: three offers start at 40, 295 and
        // 550. Buttons are pushed in offer order because the scene uses a button's index as the
        // item's index.
        out.shopButtons.push_back(&TextButton(fmt::format("ShopButton{}", i), bottom, {0, 0}, {40 + 255.0f * i, 40},
                                              {235, 120}, fmt::format("{}\n{} gold", offer.item, offer.price), 36));
    }

    GameObject& skill = AddUiChild(bottom, "SkillButton");
    Place(skill, {1, 0}, {-40, 40}, {220, 220});
    AddSolidImage(skill, ACCENT);
    out.skillButton = &skill.AddComponent<Button>();
    GameObject& caption = AddFillingChild(skill, "SkillText");
    AddLabel(caption, "Q", {.fontSize = 96, .bold = true});
    // The overlay covers the whole button, so it must let taps through to the button's own image
    // below. It is a filled image starting at 0, so no part of the button is darkened at first.
    GameObject& cooldown = AddFillingChild(skill, "CooldownImage");
    out.cooldownImage = &AddSolidImage(cooldown, Color::Rgb(0, 0, 0, 170), PointerCatch::PassesThrough);
    out.cooldownImage->SetType(Image::Type::Filled);
    out.cooldownImage->SetFillAmount(0);
}

// Each panel's contents are its children, so they show and hide with it. On the victory panel the
// offsets run from the centre: title at 260, table at 40, button at -260.
void BuildPanels(GameObject& hud, ArenaHudLayout& out) {
    out.pausePanel = &Panel("PauseMenuUI", hud, "Paused");
    out.resumeButton = &TextButton("ResumeButton", *out.pausePanel, {0.5f, 0.5f}, {0, 100}, {520, 150}, "Resume");

    out.victoryPanel = &Panel("VictoryScreen", hud, "Victory!");
    Label("ScoreTableTitle", *out.victoryPanel, {0.5f, 0.5f}, {0, 260}, {800, 70}, "Points this round", 48,
          TextAnchor::MiddleCenter);
    out.leaderboardText = &Label("LeaderboardText", *out.victoryPanel, {0.5f, 0.5f}, {0, 40}, {800, 340}, "", 64,
                                 TextAnchor::UpperCenter, true);
    out.restartButton =
        &TextButton("RestartButton", *out.victoryPanel, {0.5f, 0.5f}, {0, -260}, {520, 150}, "Play again");
}

}  // namespace

ArenaHudLayout BuildArenaHudLayout(World& world, const std::vector<ShopOffer>& offers) {
    ArenaHudLayout out;
    GameObject& hud = world.CreateObject("HUD");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    out.canvas = &hud;
    BuildTopBar(hud, out);
    out.chatHistory = &ChatHistory(hud);
    BuildBottomBar(hud, offers, out);
    // Last, so that they draw over the rest and catch its taps.
    BuildPanels(hud, out);
    return out;
}

}  // namespace Arena
