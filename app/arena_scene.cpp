/*
 * Builds a one-lane arena out of plain objects and components, then wires them together. Small
 * helpers make the world pieces and interface boxes, and BuildArena calls them in dependency
 * order: interface first, then the rules, the player, the camera, the chaser, the towers and the
 * minions. Links between components are handles or pointers assigned once both ends exist. Chaser,
 * projectile and minion are templates whose functions run again at later spawns, so they hold
 * copies of handles and materials instead of references to locals. BuildArenaScene builds the
 * arena once and registers the same build as scene 0.
 */
#include "app/arena_scene.h"

#include <memory>
#include <string>

#include "app/arena_bounty.h"
#include "app/arena_effect_pad.h"
#include "app/arena_enemy_strike.h"
#include "app/arena_hud.h"
#include "app/arena_minion_march.h"
#include "app/arena_referee.h"
#include "app/arena_skill_key.h"
#include "app/arena_world_health_bar.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runner/object_dump.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world_render/orthographic_camera.h"
#include "engine/world_render/world_painter.h"
#include "gameplay/buff_system.h"
#include "gameplay/camera_follow.h"
#include "gameplay/cooldown_display.h"
#include "gameplay/debuff_system.h"
#include "gameplay/enemy_ai.h"
#include "gameplay/experience_system.h"
#include "gameplay/game_controller.h"
#include "gameplay/gold_system.h"
#include "gameplay/health_system.h"
#include "gameplay/minion_spawner.h"
#include "gameplay/objective.h"
#include "gameplay/pathfinding.h"
#include "gameplay/pause_menu.h"
#include "gameplay/player_controller.h"
#include "gameplay/projectile.h"
#include "gameplay/respawn_system.h"
#include "gameplay/skill_system.h"
#include "gameplay/sound_manager.h"
#include "gameplay/tower_attack.h"
#include "gameplay/ui_health_bar.h"
#include "gameplay/victory_screen.h"

namespace App {
namespace {

using namespace Engine;

// The floor: x from -6 to 6, z from -15 (the base) to 15 (the spawner).
constexpr float ARENA_HALF_WIDTH = 6;
constexpr float ARENA_HALF_LENGTH = 15;
constexpr float CAMERA_HALF_HEIGHT = 13;
// The heights of the player, the tower and the lair are half the vertical scale of what stands
// there, which rests it on the floor: 1.2 / 2 = 0.6 for the player, 1.5 / 2 = 0.75 for the tower
// and 1.3 / 2 = 0.65 for the chaser. Change a scale and its height together.
const Vector3 PLAYER_START{0, 0.6f, -11};
const Vector3 BASE{0, 0, -12.5f};
const Vector3 TOWER{-3, 0.75f, -4};
const Vector3 SPAWNER{0, 0, 13};
const Vector3 ENEMY_LAIR{4.5f, 0.65f, 7};
const Vector3 SPEED_PAD{0, 0.02f, -8};
const Vector3 MUD_PAD{0, 0.02f, -2};

const Color SKY = Color::Rgb(18, 22, 30);
const Color GRASS = Color::Rgb(52, 92, 58);
const Color LANE = Color::Rgb(150, 128, 92);
const Color WALL = Color::Rgb(96, 100, 110);
const Color BASE_COLOR = Color::Rgb(60, 90, 150);
const Color PLAYER_COLOR = Color::Rgb(70, 140, 240);
const Color ENEMY_COLOR = Color::Rgb(220, 60, 50);
const Color MINION_COLOR = Color::Rgb(160, 80, 200);
const Color TOWER_COLOR = Color::Rgb(170, 170, 180);
const Color PROJECTILE_COLOR = Color::Rgb(255, 220, 60);
const Color SPEED_COLOR = Color::Rgb(120, 230, 140);
const Color MUD_COLOR = Color::Rgb(100, 70, 40);
const Color PORTAL_COLOR = Color::Rgb(70, 30, 90);
const Color BAR_BACK = Color::Rgb(30, 30, 30);
const Color BAR_FILL = Color::Rgb(90, 220, 90);
const Color PANEL = Color::Rgb(20, 24, 34, 200);
const Color ACCENT = Color::Rgb(64, 140, 230);

// ---- world pieces

struct Palette {
    // Nothing is cached: a second call with the same name gives a second, separate material.
    // BuildArena therefore makes a material once and passes the shared pointer on, and the
    // templates keep theirs alive by holding a copy.
    std::shared_ptr<Material> Make(const std::string& name, Color color) {
        return std::make_shared<Material>(Material{name, color});
    }
};

// `local` decides how the position is read, in the parent's space or in the world's, but the scale
// is relative to the parent either way. A child of a scaled object must therefore give its size as
// a fraction of that object.
GameObject& Piece(World& world, const std::string& name, GameObject* parent, MeshShape shape,
                  const std::shared_ptr<Material>& material, Vector3 position, Vector3 scale, bool local = false) {
    GameObject& object = world.CreateObject(name, parent);
    if (local)
        object.GetTransform().SetLocalPosition(position);
    else
        object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(material, shape);
    return object;
}

// A bar of world boxes over a character: a dark back and a green fill,
// `width` world units wide, placed above it on screen (towards +z).
void AddWorldHealthBar(World& world, GameObject& owner, float ownerScale, float width,
                       const std::shared_ptr<Material>& back, const std::shared_ptr<Material>& fill) {
    // Dividing by the owner's scale cancels it, so sizes here are in world units. For the chaser,
    // scale 1.3 and width 1.4 give a local width of about 1.077, and 1.077 * 1.3 is 1.4 again. One
    // factor serves three axes, so the owner's scale has to be uniform.
    float k = 1 / ownerScale;
    Vector3 at{0, 1.5f * k, 0.9f * k};
    GameObject& bar = Piece(world, "HealthBar", &owner, MeshShape::Cube, back, at, {width * k, 0.1f * k, 0.22f * k}, true);
    // The fill is a child of the bar, in the bar's unit space.
    GameObject& fillObject = Piece(world, "HealthBarFill", &bar, MeshShape::Cube, fill, {0, 0.1f, 0}, {1, 1, 0.7f}, true);
    auto& view = bar.AddComponent<WorldHealthBar>();
    view.fill = &fillObject;
    // The full width is 1 in the bar's own space, the same as the fill's x scale above. The world
    // width is already in the bar's scale and would be applied twice if it were passed here.
    view.width = 1;
}

// ---- interface pieces

GameObject& UiObject(World& world, const std::string& name, GameObject& parent) {
    GameObject& object = world.CreateObject(name, &parent);
    // Place and the callers that stretch an object look this component up through
    // RectTransform::Of, so it is added before the object is handed out.
    object.AddComponent<RectTransform>();
    return object;
}

// A fixed-size box whose corner `corner` (0/1 in x and y, origin bottom-left)
// sits at the same corner of the parent, moved by `offset` pixels.
RectTransform& Place(GameObject& object, Vector2 corner, Vector2 offset, Vector2 size) {
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchorMin(corner);
    rect.SetAnchorMax(corner);
    // With the pivot on the same corner as the anchors, the box grows from that corner into the
    // parent. Offsets from a right or top edge must then be negative: corner {1, 1} with offset
    // {-40, -24} leaves 40 pixels at the right and 24 at the top. Corner {0.5, 0.5} centres the
    // box.
    rect.SetPivot(corner);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

// Raycasting is off unless asked for, so decoration does not catch taps. Buttons and the
// full-screen panels pass true.
Image& AddColor(GameObject& object, Color color, bool raycast = false) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

Text& AddLabel(GameObject& object, const std::string& text, int size, TextAnchor alignment, bool bold = false) {
    Text& label = object.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    label.SetColor(Color::White());
    label.SetBold(bold);
    // A caption covers its whole button, so it must not be a tap target itself; the image on the
    // button object is.
    label.SetRaycastTarget(false);
    return label;
}

Text& Label(World& world, const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
            const std::string& text, int fontSize, TextAnchor alignment, bool bold = false) {
    GameObject& object = UiObject(world, name, parent);
    Place(object, corner, offset, size);
    return AddLabel(object, text, fontSize, alignment, bold);
}

// A slider drawn as a bar: a dark back and a coloured fill that the value stretches.
Slider& Bar(World& world, const std::string& name, GameObject& parent, Vector2 corner, Vector2 offset, Vector2 size,
            Color fillColor) {
    GameObject& object = UiObject(world, name, parent);
    Place(object, corner, offset, size);
    AddColor(object, BAR_BACK);
    GameObject& fill = UiObject(world, "Fill", object);
    RectTransform& fillRect = RectTransform::Of(fill);
    fillRect.Stretch();
    AddColor(fill, fillColor);
    Slider& slider = object.AddComponent<Slider>();
    // The slider is a display here, so the user must not be able to drag it.
    slider.SetInteractable(false);
    slider.SetFillRect(&fillRect);
    // The maximum goes first so that 100 is within the range when the value is set; the bar starts
    // full.
    slider.SetMaxValue(100);
    slider.SetValue(100);
    return slider;
}

Button& TextButton(World& world, const std::string& name, GameObject& parent, Vector2 size, Vector2 offset,
                   const std::string& caption) {
    GameObject& object = UiObject(world, name, parent);
    Place(object, {0.5f, 0.5f}, offset, size);
    // The image is the button's tap surface, hence the raycast flag.
    AddColor(object, ACCENT, true);
    Button& button = object.AddComponent<Button>();
    GameObject& label = UiObject(world, "Text", object);
    RectTransform::Of(label).Stretch();
    AddLabel(label, caption, 56, TextAnchor::MiddleCenter, true);
    return button;
}

// A full-screen shade with a title and one button; hidden at start.
GameObject& Panel(World& world, const std::string& name, GameObject& canvas, const std::string& title,
                  const std::string& buttonName, const std::string& caption, Button*& button) {
    GameObject& panel = UiObject(world, name, canvas);
    RectTransform::Of(panel).Stretch();
    AddColor(panel, PANEL, true);  // catches taps meant for the game below
    GameObject& heading = UiObject(world, "TitleText", panel);
    Place(heading, {0.5f, 0.5f}, {0, 200}, {900, 160});
    AddLabel(heading, title, 110, TextAnchor::MiddleCenter, true);
    // The button goes back through the reference parameter because the component that its listener
    // calls is created after the panel.
    button = &TextButton(world, buttonName, panel, {520, 150}, {0, -60}, caption);
    // Hidden last, once the children are in place. The returned references stay usable, since the
    // object is inactive and not destroyed.
    panel.SetActive(false);
    return panel;
}

void RegisterDumpers() {
    // The flag lasts as long as the process, so building the scene again does not register the
    // dumper twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentDumpers::Register<HealthSystem>(
        [](const HealthSystem& health, DumpFields& fields) { fields.Set("currentHealth", health.currentHealth); });
}

}  // namespace

// Runs for the first build and again whenever scene 0 is loaded, so whatever it needs must be
// created or looked up here. The order of the sections matters: the referee needs the panels'
// components, the chaser's template needs the player, the respawn system and the enemy bar, and
// the first spawn needs the lair and the template.
void BuildArena(World& world, const ArenaLayout& layout) {
    Palette palette;
    auto grass = palette.Make("Grass", GRASS);
    auto lane = palette.Make("Lane", LANE);
    auto wall = palette.Make("Wall", WALL);
    auto baseMaterial = palette.Make("Base", BASE_COLOR);
    auto playerMaterial = palette.Make("Player", PLAYER_COLOR);
    auto noseMaterial = palette.Make("Nose", Color::Rgb(230, 240, 255));
    auto enemyMaterial = palette.Make("Enemy", ENEMY_COLOR);
    auto minionMaterial = palette.Make("Minion", MINION_COLOR);
    auto towerMaterial = palette.Make("Tower", TOWER_COLOR);
    auto towerTop = palette.Make("TowerTop", Color::Rgb(120, 120, 132));
    auto projectileMaterial = palette.Make("Projectile", PROJECTILE_COLOR);
    auto speedMaterial = palette.Make("SpeedPad", SPEED_COLOR);
    auto mudMaterial = palette.Make("MudPad", MUD_COLOR);
    auto portalMaterial = palette.Make("Portal", PORTAL_COLOR);
    auto barBack = palette.Make("HealthBarBack", BAR_BACK);
    auto barFill = palette.Make("HealthBarFill", BAR_FILL);

    // The first clip becomes the referee's kill sound, the second the sound of the player's skill.
    auto clickClip = AudioClip::Load("sounds/click_1.wav");
    auto blastClip = AudioClip::Load("sounds/click_3.wav");

    // Services that outlive a restart: each destroys a second copy of itself.
    GameObject& controller = world.CreateObject("GameController");
    controller.AddComponent<GameController>();
    GameObject& sound = world.CreateObject("SoundManager");
    auto& soundManager = sound.AddComponent<SoundManager>();
    soundManager.audioSource = &sound.AddComponent<AudioSource>();

    // Floor, lane, walls, base.
    GameObject& scenery = world.CreateObject("Scenery");
    // Flat patches lie at slightly different heights so that overlapping ones never share a plane:
    // ground 0, lane 0.005, base 0.01, spawner 0.015 and pads 0.02. The lane is 27 long around z =
    // 0.5, from -13 to 14, and so runs under part of the base, which spans -14 to -11.
    Piece(world, "Ground", &scenery, MeshShape::Plane, grass, {0, 0, 0},
                               {2 * ARENA_HALF_WIDTH, 1, 2 * ARENA_HALF_LENGTH});
    Piece(world, "Lane", &scenery, MeshShape::Plane, lane, {0, 0.005f, 0.5f}, {2.4f, 1, 2 * ARENA_HALF_LENGTH - 3});
    Piece(world, "Base", &scenery, MeshShape::Plane, baseMaterial, {BASE.x, 0.01f, BASE.z}, {4, 1, 3});
    // Walls stand outside the floor with their inner faces on its edge: the left one is centred at
    // -6.25 and spans -6.5 to -6. The side walls are 30 + 2 * 0.5 = 31 long and close the corners,
    // so the top and bottom walls need just the floor's width of 12.
    const float wallThickness = 0.5f;
    Piece(world, "WallLeft", &scenery, MeshShape::Cube, wall, {-ARENA_HALF_WIDTH - wallThickness / 2, 0.5f, 0},
          {wallThickness, 1, 2 * ARENA_HALF_LENGTH + 2 * wallThickness});
    Piece(world, "WallRight", &scenery, MeshShape::Cube, wall, {ARENA_HALF_WIDTH + wallThickness / 2, 0.5f, 0},
          {wallThickness, 1, 2 * ARENA_HALF_LENGTH + 2 * wallThickness});
    Piece(world, "WallTop", &scenery, MeshShape::Cube, wall, {0, 0.5f, ARENA_HALF_LENGTH + wallThickness / 2},
          {2 * ARENA_HALF_WIDTH, 1, wallThickness});
    Piece(world, "WallBottom", &scenery, MeshShape::Cube, wall, {0, 0.5f, -ARENA_HALF_LENGTH - wallThickness / 2},
          {2 * ARENA_HALF_WIDTH, 1, wallThickness});
    GameObject& goal = world.CreateObject("MinionGoal");
    goal.GetTransform().SetPosition(BASE);
    GameObject& respawnPoint = world.CreateObject("RespawnPoint");
    // The same point as the player's start, so moving PLAYER_START moves both.
    respawnPoint.GetTransform().SetPosition(PLAYER_START);

    // Pads: a trigger box one unit high over a flat patch.
    auto pad = [&](const std::string& name, Vector3 at, const std::shared_ptr<Material>& material,
                   EffectPad::Effect effect, float multiplier) {
        GameObject& object = Piece(world, name, nullptr, MeshShape::Plane, material, at, {2.5f, 1, 2.5f});
        auto& box = object.AddComponent<BoxCollider>();
        // The patch lies at the object's origin, so the box is raised by half its height to stand
        // on it, from 0.02 to 1.02. A characters' collider centred between 0.4 and 0.65 falls
        // within that range.
        box.SetCenter({0, 0.5f, 0});
        box.SetTrigger(true);
        auto& effectPad = object.AddComponent<EffectPad>();
        effectPad.effect = effect;
        effectPad.multiplier = multiplier;
    };
    pad("SpeedPad", SPEED_PAD, speedMaterial, EffectPad::Effect::SpeedBuff, 2);
    // EffectPad acts when a contact begins and skips a walker that already has an effect. A player
    // who reaches the mud while still buffed is therefore not slowed, and standing there until the
    // buff ends does not start the debuff; the player has to leave and step on again.
    pad("MudPad", MUD_PAD, mudMaterial, EffectPad::Effect::SpeedDebuff, 0.5f);

    // Interface: health bars, gold, experience, score, speed, the skill, the two panels.
    GameObject& hud = world.CreateObject("HUD");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    GameObject& top = UiObject(world, "TopBar", hud);
    RectTransform& topRect = RectTransform::Of(top);
    // The anchors span the parent's full width, so the x size is a difference from that width and
    // 0 means equally wide. The height does not stretch and stays 300.
    topRect.SetAnchorMin({0, 1});
    topRect.SetAnchorMax({1, 1});
    topRect.SetPivot({0.5f, 1});
    topRect.SetSizeDelta({0, 300});
    AddColor(top, PANEL);
    // The rows in the bar are laid out by hand from its top edge: label 24 to 84, health bar 92 to
    // 136, then text rows 160 to 216 and 222 to 278. That leaves 22 of the 300 pixels, so another
    // row needs a taller bar.
    Label(world, "PlayerLabel", top, {0, 1}, {40, -24}, {300, 60}, "Player", 44, TextAnchor::MiddleLeft, true);
    Slider& playerBar = Bar(world, "PlayerHealthBar", top, {0, 1}, {40, -92}, {460, 44}, BAR_FILL);
    Label(world, "EnemyLabel", top, {1, 1}, {-40, -24}, {300, 60}, "Enemy", 44, TextAnchor::MiddleRight, true);
    Slider& enemyBar = Bar(world, "EnemyHealthBar", top, {1, 1}, {-40, -92}, {460, 44}, ENEMY_COLOR);
    Text& goldText = Label(world, "GoldText", top, {0, 1}, {40, -160}, {460, 56}, "Gold: 0", 42, TextAnchor::MiddleLeft);
    Text& levelText =
        Label(world, "LevelText", top, {0, 1}, {40, -222}, {560, 56}, "Level 1  XP 0/100", 42, TextAnchor::MiddleLeft);
    Text& scoreText =
        Label(world, "ScoreText", top, {1, 1}, {-40, -160}, {460, 56}, "Score: 0", 42, TextAnchor::MiddleRight);
    Text& speedText =
        Label(world, "SpeedText", top, {1, 1}, {-40, -222}, {460, 56}, "Speed 5.0", 42, TextAnchor::MiddleRight);

    GameObject& skillButton = UiObject(world, "SkillButton", hud);
    Place(skillButton, {1, 0}, {-60, 80}, {220, 220});
    AddColor(skillButton, ACCENT, true);
    Button& skillTap = skillButton.AddComponent<Button>();
    GameObject& skillText = UiObject(world, "SkillText", skillButton);
    RectTransform::Of(skillText).Stretch();
    AddLabel(skillText, "Q", 96, TextAnchor::MiddleCenter, true);
    GameObject& cooldown = UiObject(world, "CooldownImage", skillButton);
    RectTransform::Of(cooldown).Stretch();
    // This shade covers the whole button but is no raycast target, so taps during a cooldown still
    // meet the button's own image.
    Image& cooldownImage = AddColor(cooldown, Color::Rgb(0, 0, 0, 170));
    cooldownImage.SetType(Image::Type::Filled);
    // Starts at zero, which leaves the button uncovered until a cooldown is shown.
    cooldownImage.SetFillAmount(0);
    Label(world, "HintText", hud, {0, 0}, {40, 80}, {700, 140}, "Arrows: move and turn\nQ: shockwave  Esc: pause", 36,
          TextAnchor::LowerLeft);

    // Panel fills both pointers in, so they are set by the time the listeners are attached below.
    Button* resumeButton = nullptr;
    Button* restartButton = nullptr;
    GameObject& pausePanel = Panel(world, "PauseMenuUI", hud, "Paused", "ResumeButton", "Resume", resumeButton);
    GameObject& victoryPanel = Panel(world, "VictoryScreen", hud, "Victory!", "RestartButton", "Play again", restartButton);

    // Rules, pause and victory.
    GameObject& arena = world.CreateObject("Arena");
    auto& pauseMenu = arena.AddComponent<PauseMenu>();
    pauseMenu.pauseMenuUI = &pausePanel;
    auto& victory = arena.AddComponent<VictoryScreen>();
    victory.victoryScreen = &victoryPanel;
    auto& objective = arena.AddComponent<Objective>();
    objective.objectiveName = "Hold the lane";
    auto& respawn = arena.AddComponent<RespawnSystem>();
    respawn.respawnPoint = &respawnPoint;
    // The player does not exist yet, so the referee's player handle is assigned further down.
    // Until then ReportKill would skip gold and experience without an error.
    auto& referee = arena.AddComponent<ArenaReferee>();
    referee.objective = &objective;
    referee.victoryScreen = &victory;
    // Replaces the component's own default with the layout's number; enemyReturnDelay is left at
    // its default of 8 seconds.
    referee.killsToWin = layout.killsToWin;
    referee.killClip = clickClip;
    // The listeners hold handles and test them before use, so a tap that arrives after the
    // component is gone does nothing.
    Handle<PauseMenu> pauseHandle(&pauseMenu);
    Handle<VictoryScreen> victoryHandle(&victory);
    resumeButton->OnClick().AddListener([pauseHandle] {
        if (pauseHandle) pauseHandle->Resume();
    });
    restartButton->OnClick().AddListener([victoryHandle] {
        if (victoryHandle) victoryHandle->RestartGame();
    });

    // The player.
    GameObject& player = Piece(world, "Player", nullptr, MeshShape::Capsule, playerMaterial, PLAYER_START, {1, 1.2f, 1});
    // A child of the player, so it turns along and shows which way the player faces. It is 0.3
    // deep around z = 0.42 and reaches 0.57, past the body's half width of 0.5.
    Piece(world, "Nose", &player, MeshShape::Cube, noseMaterial, {0, 0.1f, 0.42f}, {0.24f, 0.2f, 0.3f}, true);
    player.AddComponent<SphereCollider>();
    auto& body = player.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    // A kinematic body without gravity is moved by code, not by forces or falling.
    body.SetKinematic(true);
    player.AddComponent<PlayerController>();
    player.AddComponent<HealthSystem>();
    player.AddComponent<BuffSystem>();
    player.AddComponent<DebuffSystem>();
    auto& skill = player.AddComponent<SkillSystem>();
    player.AddComponent<GoldSystem>();
    player.AddComponent<ExperienceSystem>();
    player.AddComponent<UIHealthBar>().healthSlider = &playerBar;
    player.AddComponent<CooldownDisplay>().cooldownImage = &cooldownImage;
    auto& skillKey = player.AddComponent<SkillKey>();
    skillKey.skill = &skill;
    skillKey.blastClip = blastClip;
    Handle<SkillKey> skillHandle(&skillKey);
    // The tap calls the same Trigger that the Q key is bound to, so both ways of casting ask the
    // SkillSystem first and neither gets round the cooldown.
    skillTap.OnClick().AddListener([skillHandle] {
        if (skillHandle) skillHandle->Trigger();
    });
    // Must come before the first kill can be reported, or its gold and experience are lost.
    referee.player = &player;

    // Added this late because it needs the player as well as the four texts.
    auto& hudView = hud.AddComponent<ArenaHud>();
    hudView.player = &player;
    hudView.goldText = &goldText;
    hudView.levelText = &levelText;
    hudView.speedText = &speedText;
    hudView.scoreText = &scoreText;

    // The camera, over the player.
    GameObject& camera = world.CreateObject("MainCamera");
    // Ahead of the player, so that more of the lane than of the wall behind shows.
    const Vector3 cameraOffset{0, 20, 6};
    // The camera starts at {0, 20.6, -5}, which is the player's start plus the offset that
    // CameraFollow receives below. Using one constant for both keeps the view from having to catch
    // up at the start.
    camera.GetTransform().SetPosition(PLAYER_START + cameraOffset);
    auto& view = camera.AddComponent<OrthographicCamera>();
    view.SetOrthographicSize(CAMERA_HALF_HEIGHT);
    view.SetBackgroundColor(SKY);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.target = &player;
    follow.offset = cameraOffset;

    // The chaser, from its template so that the referee can bring it back.
    Handle<ArenaReferee> refereeHandle(&referee);
    // The template below captures by value, and capturing a reference such as `player` that way
    // would mean copying the object itself. Handles are made first so that the copies still refer
    // to the one player, respawn system and bar.
    Handle<GameObject> playerHandle(&player);
    Handle<RespawnSystem> respawnHandle(&respawn);
    Handle<Slider> enemyBarHandle(&enemyBar);
    GameObject& lair = world.CreateObject("EnemyLair");
    lair.GetTransform().SetPosition(ENEMY_LAIR);
    // SpawnEnemy throws when the lair or the template is missing, so both assignments come before
    // the call below.
    referee.enemyLair = &lair;
    referee.enemyPrefab = Prefab{"Enemy", [=](GameObject& root) {
        // The function receives no world and `world` is not captured, so it asks for the one that
        // is current when a chaser is made.
        World& w = World::Current();
        root.GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
        root.AddComponent<MeshRenderer>(enemyMaterial, MeshShape::Sphere);
        root.AddComponent<SphereCollider>();
        root.AddComponent<HealthSystem>();
        auto& ai = root.AddComponent<EnemyAI>();
        ai.target = playerHandle;
        ai.moveSpeed = 2;
        ai.attackRange = 1.5f;
        root.AddComponent<EnemyStrike>().respawn = respawnHandle;
        // There is one enemy bar on the HUD, and a chaser that comes back is attached to the same
        // one as its predecessor.
        root.AddComponent<UIHealthBar>().healthSlider = enemyBarHandle;
        auto& bounty = root.AddComponent<Bounty>();
        bounty.referee = refereeHandle;
        bounty.gold = 50;
        bounty.experience = 60;
        // This sends the kill down the referee's other branch: the chaser is brought back after
        // the delay and does not count towards killsToWin.
        bounty.countsForVictory = false;
        // The 1.3 must match the scale set at the top of this function, or the bar comes out in
        // the wrong size and place.
        AddWorldHealthBar(w, root, 1.3f, 1.4f, barBack, barFill);
    }};
    referee.SpawnEnemy();

    // The tower and its shots.
    Prefab projectile{"Projectile", [=](GameObject& root) {
        root.GetTransform().SetLocalScale({0.35f, 0.35f, 0.35f});
        root.AddComponent<MeshRenderer>(projectileMaterial, MeshShape::Sphere);
        root.AddComponent<Projectile>();
    }};
    auto tower = [&](Vector3 at) {
        GameObject& object = Piece(world, "Tower", nullptr, MeshShape::Cube, towerMaterial, at, {1.6f, 1.5f, 1.6f});
        object.AddComponent<BoxCollider>();
        Piece(world, "TowerTop", &object, MeshShape::Cube, towerTop, {0, 0.34f, 0}, {0.55f, 0.3f, 0.55f}, true);
        GameObject& firePoint = world.CreateObject("FirePoint", &object);
        // Half the tower's height above its centre, in local units: 0.75 + 0.5 * 1.5 = 1.5, so
        // shots start level with the top.
        firePoint.GetTransform().SetLocalPosition({0, 0.5f, 0});
        auto& attack = object.AddComponent<TowerAttack>();
        attack.firePoint = &firePoint;
        // The template is copied into the tower, so it does not depend on the local variable after
        // the build.
        attack.projectilePrefab = projectile;
    };
    // This tower is built whatever the layout says. The loop adds the others and starts at 1, so
    // `towers` counts this one: a value of 1 or less adds none.
    tower(TOWER);
    for (int i = 1; i < layout.towers; ++i) {
        // Rows of four across the arena's upper half.
        int row = (i - 1) / 4, column = (i - 1) % 4;
        // For i = 6 the row is 1 and the column 1, which puts the tower at x = -1.5, z = 1.5.
        // Columns stand at -4.5, -1.5, 1.5 and 4.5, and a new row starts 2.5 further up.
        tower({-4.5f + 3 * column, 0.75f, -1.0f + 2.5f * row});
    }

    // Minions: down the lane to the base.
    Handle<GameObject> goalHandle(&goal);
    Prefab minion{"Minion", [=](GameObject& root) {
        World& w = World::Current();
        // The chaser's template sets no tag, so a search for this one finds minions and not the
        // chaser.
        root.SetTag("Enemy");
        root.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        root.AddComponent<MeshRenderer>(minionMaterial, MeshShape::Sphere);
        root.AddComponent<SphereCollider>();
        // Below the skill's default blast damage of 50, so a single shockwave covers a minion's
        // full health.
        root.AddComponent<HealthSystem>().maxHealth = 40;
        auto& agent = root.AddComponent<NavMeshAgent>();
        agent.SetSpeed(1.2f);
        agent.SetStoppingDistance(1);
        agent.SetUpdateRotation(false);
        root.AddComponent<Pathfinding>();
        root.AddComponent<MinionMarch>().goal = goalHandle;
        auto& bounty = root.AddComponent<Bounty>();
        // Gold, experience and countsForVictory keep the Bounty defaults here, unlike the
        // chaser's.
        bounty.referee = refereeHandle;
        AddWorldHealthBar(w, root, 0.8f, 1.0f, barBack, barFill);
    }};
    GameObject& spawner = Piece(world, "MinionSpawner", nullptr, MeshShape::Plane, portalMaterial, SPAWNER + Vector3{0, 0.015f, 0},
                                {2.6f, 1, 2});
    GameObject& spawnPoint = world.CreateObject("SpawnPoint", &spawner);
    // Set in world space, so the spawner's own scale of 2.6 by 2 does not shift it. The height 0.4
    // is half the minion's scale of 0.8.
    spawnPoint.GetTransform().SetPosition(SPAWNER + Vector3{0, 0.4f, 0});
    auto& minionSpawner = spawner.AddComponent<MinionSpawner>();
    minionSpawner.minionPrefab = minion;
    minionSpawner.spawnPoint = &spawnPoint;
    for (int i = 0; i < layout.extraMinions; ++i) {
        // A crowd in a grid over the whole floor, 20 to a row.
        float x = -ARENA_HALF_WIDTH + 0.5f + (i % 20) * (2 * ARENA_HALF_WIDTH - 1) / 19;
        // Columns run from x = -5.5 to 5.5 in steps of 11 / 19, rows from z = -14 to 14 in steps
        // of 28 / 49. Minion 20 thus opens the second row at about z = -13.43. After 50 rows the
        // modulo starts over, so minion 1000 lands on the spot of minion 0 instead of outside the
        // walls.
        float z = -ARENA_HALF_LENGTH + 1 + (i / 20 % 50) * (2 * ARENA_HALF_LENGTH - 2) / 49;
        // These come from the spawner's own template, so their kills pay and count like those of
        // spawned minions.
        world.Instantiate(minion, nullptr, [&](GameObject& root) { root.GetTransform().SetPosition({x, 0.4f, z}); });
    }
}

// Process-wide and per-world setup stays here, outside BuildArena, so that loading scene 0 again
// rebuilds the objects without installing the render pass a second time.
void BuildArenaScene(World& world, const LaunchConfig& config) {
    RegisterDumpers();
    InstallWorldRenderPass(world);
    // Registering the scene does not build it, hence the direct call below. Both use a default
    // layout, so a reload gives the same arena as the first build.
    world.RegisterScene(0, [](World& w) { BuildArena(w, ArenaLayout{}); });
    BuildArena(world, ArenaLayout{});
}

}  // namespace App
