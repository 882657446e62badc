/*
 * Assembles the whole playable arena in code: scenery, pads, interface, rules, teams, player,
 * camera, chaser, towers and minions. BuildArena runs one step per group and passes small structs
 * of pointers from step to step, so a step can only use what earlier ones created. Some links are
 * completed late: the referee and the input gate are created with the rules but receive the
 * player's parts in AddPlayer. Characters that appear repeatedly are described as prefabs, whose
 * callbacks run again for each new copy. BuildArenaScene is the entry point and also registers the
 * same builder for scene 0.
 */
#include "arena/arena_scene.h"

#include <memory>
#include <string>

#include "arena/arena_hud.h"
#include "arena/arena_hud_layout.h"
#include "arena/arena_input_gate.h"
#include "arena/arena_referee.h"
#include "arena/arena_shop.h"
#include "arena/bounty.h"
#include "arena/effect_pad.h"
#include "arena/enemy_strike.h"
#include "arena/minion_march.h"
#include "arena/player_look.h"
#include "arena/score_table.h"
#include "arena/skill_key.h"
#include "arena/speed_reset.h"
#include "arena/team_member.h"
#include "arena/world_health_bar.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/introspection/component_dumpers.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/world_render/mesh_renderer.h"
#include "engine/world_render/orthographic_camera.h"
#include "engine/world_render/world_painter.h"
#include "gameplay/animation_controller.h"
#include "gameplay/buff_system.h"
#include "gameplay/camera_follow.h"
#include "gameplay/chat_system.h"
#include "gameplay/cooldown_display.h"
#include "gameplay/debuff_system.h"
#include "gameplay/enemy_ai.h"
#include "gameplay/experience_system.h"
#include "gameplay/game_controller.h"
#include "gameplay/gold_system.h"
#include "gameplay/health_system.h"
#include "gameplay/item_shop.h"
#include "gameplay/leaderboard.h"
#include "gameplay/minion_spawner.h"
#include "gameplay/objective.h"
#include "gameplay/pathfinding.h"
#include "gameplay/pause_menu.h"
#include "gameplay/player_controller.h"
#include "gameplay/projectile.h"
#include "gameplay/respawn_system.h"
#include "gameplay/skill_system.h"
#include "gameplay/sound_manager.h"
#include "gameplay/team_manager.h"
#include "gameplay/tower_attack.h"
#include "gameplay/ui_health_bar.h"
#include "gameplay/victory_screen.h"

namespace Arena {
namespace {

using namespace Engine;

// The floor: x from -6 to 6, z from -15 (the base) to 15 (the spawner).
constexpr float ARENA_HALF_WIDTH = 6;
constexpr float ARENA_HALF_LENGTH = 15;
// Half the height of the view in world units: 26 units of the floor's 30 fit on the screen at
// once, and the camera follows the player over the rest.
constexpr float CAMERA_HALF_HEIGHT = 13;
// Shared by the player, its respawn point and the camera's first position. For the standing pieces
// y is half the vertical scale, which rests a unit shape on the floor: 1.2 / 2 = 0.6 here, 1.5 / 2
// = 0.75 for the tower and 1.3 / 2 = 0.65 for the chaser.
const Vector3 PLAYER_START{0, 0.6f, -11};
const Vector3 BASE{0, 0, -12.5f};
const Vector3 TOWER{-3, 0.75f, -4};
const Vector3 SPAWNER{0, 0, 13};
const Vector3 ENEMY_LAIR{4.5f, 0.65f, 7};
// Flat pieces lie at slightly different heights so that overlapping ones do not share a plane:
// ground 0, lane 0.005, base 0.01, portal 0.015 and pads 0.02.
const Vector3 SPEED_PAD{0, 0.02f, -8};
const Vector3 MUD_PAD{0, 0.02f, -2};

const Color SKY = Color::Rgb(18, 22, 30);
const Color GRASS = Color::Rgb(52, 92, 58);
const Color LANE = Color::Rgb(150, 128, 92);
const Color WALL = Color::Rgb(96, 100, 110);
const Color BASE_COLOR = Color::Rgb(60, 90, 150);
// The two sides: the team manager paints their members.
const Color BLUE_TEAM = Color::Rgb(70, 140, 240);
const Color RED_TEAM = Color::Rgb(220, 60, 50);
// What a team member looks like until it joins its side.
const Color UNPAINTED = Color::Rgb(170, 170, 180);
const Color PROJECTILE_COLOR = Color::Rgb(255, 220, 60);
const Color SPEED_COLOR = Color::Rgb(120, 230, 140);
const Color MUD_COLOR = Color::Rgb(100, 70, 40);
const Color PORTAL_COLOR = Color::Rgb(70, 30, 90);
const Color BAR_BACK = Color::Rgb(30, 30, 30);
const Color BAR_FILL = Color::Rgb(90, 220, 90);
const Color AURA_COLOR = Color::Rgb(150, 170, 120);

// The one list behind both the button captions and the ItemShop's items and prices. Its order ties
// button i to item i, so an offer added here appears in both.
const std::vector<ShopOffer> SHOP_OFFERS{{"Potion", 30}, {"Power Gem", 60}, {"Quick Rune", 90}};

// ---- world pieces

std::shared_ptr<Material> MakeMaterial(const std::string& name, Color color) {
    return std::make_shared<Material>(Material{name, color});
}

// One material per kind of piece, shared by all its copies.
struct ArenaMaterials {
    std::shared_ptr<Material> grass = MakeMaterial("Grass", GRASS);
    std::shared_ptr<Material> lane = MakeMaterial("Lane", LANE);
    std::shared_ptr<Material> wall = MakeMaterial("Wall", WALL);
    std::shared_ptr<Material> base = MakeMaterial("Base", BASE_COLOR);
    std::shared_ptr<Material> player = MakeMaterial("Player", UNPAINTED);
    std::shared_ptr<Material> nose = MakeMaterial("Nose", Color::Rgb(230, 240, 255));
    std::shared_ptr<Material> aura = MakeMaterial("Aura", AURA_COLOR);
    std::shared_ptr<Material> enemy = MakeMaterial("Enemy", UNPAINTED);
    std::shared_ptr<Material> minion = MakeMaterial("Minion", UNPAINTED);
    std::shared_ptr<Material> tower = MakeMaterial("Tower", UNPAINTED);
    std::shared_ptr<Material> towerTop = MakeMaterial("TowerTop", Color::Rgb(120, 120, 132));
    std::shared_ptr<Material> projectile = MakeMaterial("Projectile", PROJECTILE_COLOR);
    std::shared_ptr<Material> speedPad = MakeMaterial("SpeedPad", SPEED_COLOR);
    std::shared_ptr<Material> mudPad = MakeMaterial("MudPad", MUD_COLOR);
    std::shared_ptr<Material> portal = MakeMaterial("Portal", PORTAL_COLOR);
    std::shared_ptr<Material> barBack = MakeMaterial("HealthBarBack", BAR_BACK);
    std::shared_ptr<Material> barFill = MakeMaterial("HealthBarFill", BAR_FILL);
};

// `local` chooses how the position is read: in the parent's space when true, in world space
// otherwise. The scale is local in both cases, so a child's size is multiplied by its parent's.
// The object joins its parent before it is placed, which gives a local position the right space.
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
    // Undoes the owner's scale, which the bar inherits as a child. For the chaser, k = 1 / 1.3, so
    // a width of 1.4 becomes about 1.08 locally and 1.4 again in the world. `ownerScale` must
    // therefore equal the uniform scale set on the owner, and must not be 0.
    float k = 1 / ownerScale;
    Vector3 at{0, 1.5f * k, 0.9f * k};
    GameObject& bar = Piece(world, "HealthBar", &owner, MeshShape::Cube, back, at, {width * k, 0.1f * k, 0.22f * k}, true);
    // The fill is a child of the bar, in the bar's unit space.
    GameObject& fillObject = Piece(world, "HealthBarFill", &bar, MeshShape::Cube, fill, {0, 0.1f, 0}, {1, 1, 0.7f}, true);
    auto& view = bar.AddComponent<WorldHealthBar>();
    view.fill = &fillObject;
    // Measured in the bar's own space, where the full fill is 1 wide whatever the bar's width in
    // the world.
    view.width = 1;
}

void RegisterDumpers() {
    // Kept for the life of the process, so building the scene a second time in one run does not
    // register the dumper again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentDumpers::Register<HealthSystem>(
        [](const HealthSystem& health, DumpFields& fields) { fields.Set("currentHealth", health.currentHealth); });
}

// ---- the steps of the assembly, in the order their objects are created
// (which is the scene's order: of updates, of drawing and of dumps)

// What the steps hand each other; all of it lives in the scene being built.
struct ArenaLandmarks {
    GameObject* minionGoal = nullptr;
    GameObject* respawnPoint = nullptr;
};

// Filled by AddRules and passed on as const. That fixes the pointers but not what they point at,
// so later steps can still set fields on the referee and the gate through it.
struct ArenaRules {
    GameObject* arena = nullptr;
    ArenaInputGate* gate = nullptr;
    PauseMenu* pauseMenu = nullptr;
    VictoryScreen* victory = nullptr;
    RespawnSystem* respawn = nullptr;
    ItemShop* shop = nullptr;
    ChatSystem* chat = nullptr;
    ArenaReferee* referee = nullptr;
};

struct ArenaTeams {
    TeamManager* blue = nullptr;
    TeamManager* red = nullptr;
};

struct ArenaPlayer {
    GameObject* object = nullptr;
    SkillKey* skillKey = nullptr;
};

// Services that outlive a restart: each destroys a second copy of itself.
void AddServices(World& world) {
    GameObject& controller = world.CreateObject("GameController");
    controller.AddComponent<GameController>();
    GameObject& sound = world.CreateObject("SoundManager");
    auto& soundManager = sound.AddComponent<SoundManager>();
    soundManager.audioSource = &sound.AddComponent<AudioSource>();
}

// Floor, lane, walls, base, and the points the minions and the player go to.
ArenaLandmarks AddScenery(World& world, const ArenaMaterials& materials) {
    GameObject& scenery = world.CreateObject("Scenery");
    Piece(world, "Ground", &scenery, MeshShape::Plane, materials.grass, {0, 0, 0},
          {2 * ARENA_HALF_WIDTH, 1, 2 * ARENA_HALF_LENGTH});
    // Runs from z = -13 to z = 14: 27 units long, centred at 0.5. Its lower end passes under the
    // base, which covers z from -14 to -11.
    Piece(world, "Lane", &scenery, MeshShape::Plane, materials.lane, {0, 0.005f, 0.5f},
          {2.4f, 1, 2 * ARENA_HALF_LENGTH - 3});
    Piece(world, "Base", &scenery, MeshShape::Plane, materials.base, {BASE.x, 0.01f, BASE.z}, {4, 1, 3});
    // Walls stand just outside the floor: the left one is centred at -6 - 0.25 = -6.25, which puts
    // its inner face at -6. The side walls are 31 long, two thicknesses more than the floor, and
    // so close the corners that the 12-wide end walls leave open.
    const float wallThickness = 0.5f;
    Piece(world, "WallLeft", &scenery, MeshShape::Cube, materials.wall, {-ARENA_HALF_WIDTH - wallThickness / 2, 0.5f, 0},
          {wallThickness, 1, 2 * ARENA_HALF_LENGTH + 2 * wallThickness});
    Piece(world, "WallRight", &scenery, MeshShape::Cube, materials.wall, {ARENA_HALF_WIDTH + wallThickness / 2, 0.5f, 0},
          {wallThickness, 1, 2 * ARENA_HALF_LENGTH + 2 * wallThickness});
    Piece(world, "WallTop", &scenery, MeshShape::Cube, materials.wall, {0, 0.5f, ARENA_HALF_LENGTH + wallThickness / 2},
          {2 * ARENA_HALF_WIDTH, 1, wallThickness});
    Piece(world, "WallBottom", &scenery, MeshShape::Cube, materials.wall,
          {0, 0.5f, -ARENA_HALF_LENGTH - wallThickness / 2}, {2 * ARENA_HALF_WIDTH, 1, wallThickness});
    GameObject& goal = world.CreateObject("MinionGoal");
    goal.GetTransform().SetPosition(BASE);
    GameObject& respawnPoint = world.CreateObject("RespawnPoint");
    respawnPoint.GetTransform().SetPosition(PLAYER_START);
    // Matched by position to minionGoal and respawnPoint. Both are GameObject pointers, so a swap
    // would compile and send the minions to the player's starting point.
    return {&goal, &respawnPoint};
}

// A trigger box one unit high over a flat patch.
void AddPad(World& world, const std::string& name, Vector3 at, const std::shared_ptr<Material>& material,
            EffectPad::Effect effect, float multiplier) {
    GameObject& object = Piece(world, name, nullptr, MeshShape::Plane, material, at, {2.5f, 1, 2.5f});
    auto& box = object.AddComponent<BoxCollider>();
    // Raised by half a unit so that the box stands on the patch instead of being sunk halfway into
    // it. It reaches from y = 0.02 to 1.02, which takes in the player's centre at 0.6.
    box.SetCenter({0, 0.5f, 0});
    box.SetTrigger(true);
    auto& effectPad = object.AddComponent<EffectPad>();
    effectPad.effect = effect;
    effectPad.multiplier = multiplier;
}

void AddPads(World& world, const ArenaMaterials& materials) {
    AddPad(world, "SpeedPad", SPEED_PAD, materials.speedPad, EffectPad::Effect::SpeedBuff, 2);
    AddPad(world, "MudPad", MUD_PAD, materials.mudPad, EffectPad::Effect::SpeedDebuff, 0.5f);
}

// Rules, pause, victory, the score table, the shop and the chat, on one
// object. The gate comes first: it switches the pause key before that reads Escape.
ArenaRules AddRules(World& world, const ArenaHudLayout& hud, const ArenaLayout& layout, GameObject& respawnPoint) {
    // Components are created in their update order and linked once both ends exist, so some of the
    // wiring comes after the component it belongs to.
    ArenaRules rules;
    GameObject& arena = world.CreateObject("Arena");
    rules.arena = &arena;
    rules.gate = &arena.AddComponent<ArenaInputGate>();
    rules.pauseMenu = &arena.AddComponent<PauseMenu>();
    rules.pauseMenu->pauseMenuUI = hud.pausePanel;
    rules.victory = &arena.AddComponent<VictoryScreen>();
    rules.victory->victoryScreen = hud.victoryPanel;
    auto& objective = arena.AddComponent<Objective>();
    objective.objectiveName = "Hold the lane";
    rules.respawn = &arena.AddComponent<RespawnSystem>();
    rules.respawn->respawnPoint = &respawnPoint;
    auto& leaderboard = arena.AddComponent<Leaderboard>();
    // Two parallel lists: a score belongs to the name at the same position, so a new name needs a
    // score of its own. The referee reports points by name, using the bounty's killer or the
    // striker's object name.
    leaderboard.players = {"Player", "Tower", "Enemy"};
    leaderboard.scores = {0, 0, 0};
    auto& scoreTable = arena.AddComponent<ScoreTable>();
    scoreTable.leaderboard = &leaderboard;
    scoreTable.label = hud.leaderboardText;
    rules.shop = &arena.AddComponent<ItemShop>();
    for (const ShopOffer& offer : SHOP_OFFERS) {
        // Items and prices grow together, which keeps both indexed like the HUD's shop buttons.
        rules.shop->items.push_back(offer.item);
        rules.shop->prices.push_back(offer.price);
    }
    rules.chat = &arena.AddComponent<ChatSystem>();
    rules.chat->chatInput = hud.chatInput;
    rules.chat->chatHistory = hud.chatHistory;
    // Left incomplete here: AddPlayer supplies `player` and `skillKey`, and AddChaser supplies the
    // lair and the prefab. Until then ReportKill would skip the gold and experience, and
    // SpawnEnemy would throw.
    auto& referee = arena.AddComponent<ArenaReferee>();
    referee.objective = &objective;
    referee.victoryScreen = rules.victory;
    referee.leaderboard = &leaderboard;
    referee.scoreTable = &scoreTable;
    referee.pauseMenu = rules.pauseMenu;
    referee.killsToWin = layout.killsToWin;
    referee.killClip = AudioClip::Load("sounds/click_1.wav");
    rules.referee = &referee;
    // The gate had to be added first, before the objects it refers to existed, so its links are
    // set now. Its `steering` follows in AddPlayer.
    rules.gate->pauseMenu = rules.pauseMenu;
    rules.gate->referee = &referee;
    return rules;
}

TeamManager& AddTeam(World& world, const std::string& objectName, const std::string& teamName, Color color) {
    auto& team = world.CreateObject(objectName).AddComponent<TeamManager>();
    team.teamName = teamName;
    team.teamColor = color;
    return team;
}

ArenaTeams AddTeams(World& world) {
    TeamManager& blue = AddTeam(world, "BlueTeam", "Blue", BLUE_TEAM);
    TeamManager& red = AddTeam(world, "RedTeam", "Red", RED_TEAM);
    return {&blue, &red};
}

// The pause and victory panels' buttons and the chat's send button.
void WireHudButtons(const ArenaHudLayout& hud, const ArenaRules& rules) {
    // The click handlers hold handles, not raw pointers, and test them at the time of the click,
    // so a component that is gone by then is not called. The same handle is given to Connect as
    // the owner of the connection.
    Handle<PauseMenu> pauseHandle(rules.pauseMenu);
    Handle<VictoryScreen> victoryHandle(rules.victory);
    Handle<ChatSystem> chatHandle(rules.chat);
    hud.resumeButton->OnClick().Connect(pauseHandle, [pauseHandle] {
        if (pauseHandle) pauseHandle->Resume();
    });
    hud.restartButton->OnClick().Connect(victoryHandle, [victoryHandle] {
        if (victoryHandle) victoryHandle->RestartGame();
    });
    hud.sendChatButton->OnClick().Connect(chatHandle, [chatHandle] {
        if (chatHandle) chatHandle->SendMessage();
    });
}

// The player: its body, stats, skill with its key and button, its looks, its side.
ArenaPlayer AddPlayer(World& world, const ArenaMaterials& materials, const ArenaHudLayout& hud, const ArenaRules& rules,
                      const ArenaTeams& teams) {
    // Needs the HUD, the rules and the teams to exist. It also completes the referee and the gate,
    // which were created before there was a player to point them at.
    GameObject& player =
        Piece(world, "Player", nullptr, MeshShape::Capsule, materials.player, PLAYER_START, {1, 1.2f, 1});
    // Sits off-centre towards +z, so the otherwise round body shows which way it faces.
    Piece(world, "Nose", &player, MeshShape::Cube, materials.nose, {0, 0.1f, 0.42f}, {0.24f, 0.2f, 0.3f}, true);
    // A sphere flattened into a disc at the player's feet. The parent's height scale applies to
    // its offset: -0.45 * 1.2 = -0.54, which from the player's centre at 0.6 leaves it at y =
    // 0.06, above the pads. It starts hidden and is handed to PlayerLook below.
    GameObject& aura =
        Piece(world, "Aura", &player, MeshShape::Sphere, materials.aura, {0, -0.45f, 0}, {1, 0.02f, 1}, true);
    aura.SetActive(false);
    player.AddComponent<SphereCollider>();
    auto& body = player.AddComponent<Rigidbody>();
    // With gravity off and the body kinematic, forces and collisions do not move the player; its
    // position is left to code.
    body.SetUseGravity(false);
    body.SetKinematic(true);
    auto& steering = player.AddComponent<PlayerController>();
    player.AddComponent<HealthSystem>();
    player.AddComponent<BuffSystem>();
    player.AddComponent<DebuffSystem>();
    player.AddComponent<SpeedReset>();
    auto& skill = player.AddComponent<SkillSystem>();
    player.AddComponent<GoldSystem>();
    player.AddComponent<ExperienceSystem>();
    player.AddComponent<CooldownDisplay>().cooldownImage = hud.cooldownImage;
    auto& animator = player.AddComponent<Animator>();
    animator.AddState(PlayerLook::IDLE, 1);
    animator.AddState(PlayerLook::RUN, 0.5f);
    animator.AddState(PlayerLook::CAST, 0.5f, false);
    auto& animation = player.AddComponent<AnimationController>();
    auto& skillKey = player.AddComponent<SkillKey>();
    skillKey.skill = &skill;
    skillKey.blastClip = AudioClip::Load("sounds/click_3.wav");
    skillKey.gate = rules.gate;
    skillKey.animation = &animation;
    auto& look = player.AddComponent<PlayerLook>();
    look.animation = &animation;
    look.animator = &animator;
    look.aura = &aura;
    // Copied once, here. Code that changes the skill key's blastRadius later must update the look
    // as well if the two are to agree.
    look.castRadius = skillKey.blastRadius;
    player.AddComponent<TeamMember>().team = teams.blue;
    Handle<SkillKey> skillHandle(&skillKey);
    hud.skillButton->OnClick().Connect(skillHandle, [skillHandle] {
        if (skillHandle) skillHandle->Trigger();
    });
    // From here on kills can pay the player, and EndGame can switch the skill key off.
    rules.referee->player = &player;
    rules.referee->skillKey = &skillKey;
    rules.gate->steering = &steering;
    return {&player, &skillKey};
}

// The shop's buttons buy for the player.
void AddShopper(const ArenaHudLayout& hud, const ArenaRules& rules, const ArenaPlayer& player) {
    // The component sits on the Arena object beside the rules, but it is added in a step of its
    // own because it needs the finished player and skill key.
    auto& shopper = rules.arena->AddComponent<ArenaShop>();
    shopper.shop = rules.shop;
    shopper.player = player.object;
    shopper.skillKey = player.skillKey;
    shopper.gate = rules.gate;
    Handle<ArenaShop> shopHandle(&shopper);
    for (size_t i = 0; i < hud.shopButtons.size(); ++i)
        hud.shopButtons[i]->OnClick().Connect(shopHandle, [shopHandle, i] {
            // Both captures are by value, so each button keeps its own index after the loop ends.
            // The third button holds i = 2 and buys the third offer, the Quick Rune at 90 gold.
            if (shopHandle) shopHandle->Buy(static_cast<int>(i));
        });
}

// The top bar's read-outs of the player.
void AddHudView(const ArenaHudLayout& hud, const ArenaPlayer& player) {
    // Takes the player's widgets only. The top bar's enemy slider goes to the chaser's UIHealthBar
    // in AddChaser.
    auto& hudView = hud.canvas->AddComponent<ArenaHud>();
    hudView.player = player.object;
    hudView.healthBar = hud.playerBar;
    hudView.goldText = hud.goldText;
    hudView.levelText = hud.levelText;
    hudView.speedText = hud.speedText;
    hudView.scoreText = hud.scoreText;
}

// The camera, over the player.
void AddCamera(World& world, const ArenaPlayer& player) {
    GameObject& camera = world.CreateObject("MainCamera");
    // Ahead of the player, so that more of the lane than of the wall behind
    // shows, and the player stands clear of the bottom bar.
    const Vector3 cameraOffset{0, 20, 4};
    // Placed where the follower's offset puts it, so the first picture is already framed. That is
    // z = -11 + 4 = -7, and 13 units either way show z from -20 to 6.
    camera.GetTransform().SetPosition(PLAYER_START + cameraOffset);
    auto& view = camera.AddComponent<OrthographicCamera>();
    view.SetOrthographicSize(CAMERA_HALF_HEIGHT);
    view.SetBackgroundColor(SKY);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.target = player.object;
    follow.offset = cameraOffset;
}

// The chaser, from its template so that the referee can bring it back.
void AddChaser(World& world, const ArenaMaterials& materials, const ArenaHudLayout& hud, const ArenaRules& rules,
               const ArenaPlayer& player, const ArenaTeams& teams) {
    // The prefab's callback outlives this function and runs again at each return of the chaser, so
    // it captures copies of these handles and not references to the local structs.
    Handle<ArenaReferee> refereeHandle(rules.referee);
    Handle<GameObject> playerHandle(player.object);
    Handle<RespawnSystem> respawnHandle(rules.respawn);
    Handle<Slider> enemyBarHandle(hud.enemyBar);
    Handle<TeamManager> redHandle(teams.red);
    GameObject& lair = world.CreateObject("EnemyLair");
    lair.GetTransform().SetPosition(ENEMY_LAIR);
    rules.referee->enemyLair = &lair;
    rules.referee->enemyPrefab = Prefab{"Enemy", [=, body = materials.enemy, barBack = materials.barBack,
                                                  barFill = materials.barFill](GameObject& root) {
        // Looked up when the callback runs. Using `world` in here would make the [=] capture try
        // to copy the World itself.
        World& w = World::Current();
        root.SetTag("Enemy");
        // The same 1.3 is passed to AddWorldHealthBar below; change both together or the bar's
        // size and position will be off.
        root.GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
        root.AddComponent<MeshRenderer>(body, MeshShape::Sphere);
        root.AddComponent<SphereCollider>();
        root.AddComponent<HealthSystem>();
        auto& ai = root.AddComponent<EnemyAI>();
        ai.target = playerHandle;
        ai.moveSpeed = 2;
        ai.attackRange = 1.5f;
        auto& strike = root.AddComponent<EnemyStrike>();
        strike.respawn = respawnHandle;
        strike.referee = refereeHandle;
        // Each new chaser is given the same slider, so the top bar's enemy bar carries on with the
        // one that returns.
        root.AddComponent<UIHealthBar>().healthSlider = enemyBarHandle;
        auto& bounty = root.AddComponent<Bounty>();
        bounty.referee = refereeHandle;
        bounty.gold = 50;
        bounty.experience = 60;
        // Sends a chaser's death down the referee's return branch: it pays 50 gold and 60
        // experience but does not advance the minion count, and another chaser is scheduled.
        bounty.countsForVictory = false;
        root.AddComponent<TeamMember>().team = redHandle;
        AddWorldHealthBar(w, root, 1.3f, 1.4f, barBack, barFill);
    }};
    // Comes last because SpawnEnemy throws unless both the prefab and the lair are set. The first
    // chaser is thus made in the same way as its successors.
    rules.referee->SpawnEnemy();
}

// The tower that guards the lane, more in rows of four across the arena's
// upper half, and their shots.
void AddTowers(World& world, const ArenaMaterials& materials, const ArenaLayout& layout, const ArenaTeams& teams) {
    Prefab projectile{"Projectile", [projectileMaterial = materials.projectile](GameObject& root) {
        root.GetTransform().SetLocalScale({0.35f, 0.35f, 0.35f});
        root.AddComponent<MeshRenderer>(projectileMaterial, MeshShape::Sphere);
        root.AddComponent<Projectile>();
    }};
    Handle<TeamManager> blueHandle(teams.blue);
    // Captures by reference, which is fine while the lambda is called only inside this function.
    // The prefab above, kept by the towers, holds its own copy of the material pointer instead.
    auto tower = [&](Vector3 at) {
        GameObject& object =
            Piece(world, "Tower", nullptr, MeshShape::Cube, materials.tower, at, {1.6f, 1.5f, 1.6f});
        object.AddComponent<BoxCollider>();
        Piece(world, "TowerTop", &object, MeshShape::Cube, materials.towerTop, {0, 0.34f, 0}, {0.55f, 0.3f, 0.55f},
              true);
        GameObject& firePoint = world.CreateObject("FirePoint", &object);
        // In the tower's scaled space 0.5 is its top face: 0.5 * 1.5 = 0.75 above a centre at
        // 0.75, so shots start at y = 1.5.
        firePoint.GetTransform().SetLocalPosition({0, 0.5f, 0});
        auto& attack = object.AddComponent<TowerAttack>();
        attack.firePoint = &firePoint;
        attack.projectilePrefab = projectile;
        object.AddComponent<TeamMember>().team = blueHandle;
    };
    tower(TOWER);
    // Counts from 1 because the lane's tower is already built and is included in layout.towers; a
    // count of 0 or 1 leaves just that one. For i = 6, row = 5 / 4 = 1 and column = 5 % 4 = 1,
    // giving x = -1.5 and z = 1.5. Up to 29 towers stay within the walls, the last row being at z
    // = 14.
    for (int i = 1; i < layout.towers; ++i) {
        int row = (i - 1) / 4, column = (i - 1) % 4;
        tower({-4.5f + 3 * column, 0.75f, -1.0f + 2.5f * row});
    }
}

// Minions: from the spawner down the lane to the base, and the layout's
// crowd in a grid over the whole floor, 20 to a row.
void AddMinions(World& world, const ArenaMaterials& materials, const ArenaLayout& layout,
                const ArenaLandmarks& landmarks, const ArenaRules& rules, const ArenaTeams& teams) {
    Handle<GameObject> goalHandle(landmarks.minionGoal);
    Handle<ArenaReferee> refereeHandle(rules.referee);
    Handle<TeamManager> redHandle(teams.red);
    // Serves both the spawner and the crowd below, so a change here reaches both. As with the
    // chaser, the callback runs after this function has returned and therefore keeps copies of its
    // handles and materials.
    Prefab minion{"Minion", [=, body = materials.minion, barBack = materials.barBack,
                             barFill = materials.barFill](GameObject& root) {
        World& w = World::Current();
        root.SetTag("Enemy");
        // Must match the 0.8 given to AddWorldHealthBar at the end of this callback. It also sets
        // the spawning height of 0.4, half the body's size.
        root.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        root.AddComponent<MeshRenderer>(body, MeshShape::Sphere);
        root.AddComponent<SphereCollider>();
        root.AddComponent<HealthSystem>().maxHealth = 40;
        auto& agent = root.AddComponent<NavMeshAgent>();
        agent.SetSpeed(1.2f);
        agent.SetStoppingDistance(1);
        agent.SetUpdateRotation(false);
        root.AddComponent<Pathfinding>();
        root.AddComponent<MinionMarch>().goal = goalHandle;
        // Only the referee is set, so reward, killer and victory flag keep Bounty's own defaults,
        // unlike the chaser's.
        root.AddComponent<Bounty>().referee = refereeHandle;
        root.AddComponent<TeamMember>().team = redHandle;
        AddWorldHealthBar(w, root, 0.8f, 1.0f, barBack, barFill);
    }};
    GameObject& spawner = Piece(world, "MinionSpawner", nullptr, MeshShape::Plane, materials.portal,
                                SPAWNER + Vector3{0, 0.015f, 0}, {2.6f, 1, 2});
    GameObject& spawnPoint = world.CreateObject("SpawnPoint", &spawner);
    // Set in world space, so the spawner's scale of 2.6 by 2 does not shift the point although it
    // is a child.
    spawnPoint.GetTransform().SetPosition(SPAWNER + Vector3{0, 0.4f, 0});
    auto& minionSpawner = spawner.AddComponent<MinionSpawner>();
    minionSpawner.minionPrefab = minion;
    minionSpawner.spawnPoint = &spawnPoint;
    // The grid spans x from -5.5 to 5.5 and z from -14 to 14, dividing by 19 and 49 so that the
    // first and last places fall on those edges. Minion 45 is in column 5 of row 2, at about x =
    // -2.6 and z = -12.9. After 50 rows the pattern repeats: minion 1000 starts where minion 0
    // did.
    for (int i = 0; i < layout.extraMinions; ++i) {
        float x = -ARENA_HALF_WIDTH + 0.5f + (i % 20) * (2 * ARENA_HALF_WIDTH - 1) / 19;
        float z = -ARENA_HALF_LENGTH + 1 + (i / 20 % 50) * (2 * ARENA_HALF_LENGTH - 2) / 49;
        world.Instantiate(minion, nullptr, [&](GameObject& root) { root.GetTransform().SetPosition({x, 0.4f, z}); });
    }
}

}  // namespace

// The steps depend on one another: the rules need the HUD's panels and the respawn point, the
// player needs the rules and teams, and the shop, HUD view, camera and chaser need the player.
// Moving a step also changes the order in which the scene updates and draws its objects.
void BuildArena(World& world, const ArenaLayout& layout) {
    // Local to this call, but its materials live on: the renderers receive shared pointers, and
    // the prefab callbacks keep copies for pieces made later.
    const ArenaMaterials materials;
    AddServices(world);
    const ArenaLandmarks landmarks = AddScenery(world, materials);
    AddPads(world, materials);
    const ArenaHudLayout hud = BuildArenaHudLayout(world, SHOP_OFFERS);
    const ArenaRules rules = AddRules(world, hud, layout, *landmarks.respawnPoint);
    const ArenaTeams teams = AddTeams(world);
    WireHudButtons(hud, rules);
    const ArenaPlayer player = AddPlayer(world, materials, hud, rules, teams);
    AddShopper(hud, rules, player);
    AddHudView(hud, player);
    AddCamera(world, player);
    AddChaser(world, materials, hud, rules, player, teams);
    AddTowers(world, materials, layout, teams);
    AddMinions(world, materials, layout, landmarks, rules, teams);
}

void BuildArenaScene(World& world, const LaunchConfig& config) {
    RegisterDumpers();
    InstallWorldRenderPass(world);
    // Registered before the first build, with the same default layout, so loading scene 0 again
    // assembles an equal arena. Such a load runs AddServices again too, which is when a second
    // copy of a service can arise.
    world.RegisterScene(0, [](World& w) { BuildArena(w, ArenaLayout{}); });
    BuildArena(world, ArenaLayout{});
}

}  // namespace Arena
