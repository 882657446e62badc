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
constexpr float CAMERA_HALF_HEIGHT = 13;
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

// ---- world pieces

struct Palette {
    std::shared_ptr<Material> Make(const std::string& name, Color color) {
        return std::make_shared<Material>(Material{name, color});
    }
};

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
    float k = 1 / ownerScale;
    Vector3 at{0, 1.5f * k, 0.9f * k};
    GameObject& bar = Piece(world, "HealthBar", &owner, MeshShape::Cube, back, at, {width * k, 0.1f * k, 0.22f * k}, true);
    // The fill is a child of the bar, in the bar's unit space.
    GameObject& fillObject = Piece(world, "HealthBarFill", &bar, MeshShape::Cube, fill, {0, 0.1f, 0}, {1, 1, 0.7f}, true);
    auto& view = bar.AddComponent<WorldHealthBar>();
    view.fill = &fillObject;
    view.width = 1;
}

void RegisterDumpers() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentDumpers::Register<HealthSystem>(
        [](const HealthSystem& health, DumpFields& fields) { fields.Set("currentHealth", health.currentHealth); });
}

}  // namespace

void BuildArena(World& world, const ArenaLayout& layout) {
    Palette palette;
    auto grass = palette.Make("Grass", GRASS);
    auto lane = palette.Make("Lane", LANE);
    auto wall = palette.Make("Wall", WALL);
    auto baseMaterial = palette.Make("Base", BASE_COLOR);
    auto playerMaterial = palette.Make("Player", UNPAINTED);
    auto noseMaterial = palette.Make("Nose", Color::Rgb(230, 240, 255));
    auto auraMaterial = palette.Make("Aura", AURA_COLOR);
    auto enemyMaterial = palette.Make("Enemy", UNPAINTED);
    auto minionMaterial = palette.Make("Minion", UNPAINTED);
    auto towerMaterial = palette.Make("Tower", UNPAINTED);
    auto towerTop = palette.Make("TowerTop", Color::Rgb(120, 120, 132));
    auto projectileMaterial = palette.Make("Projectile", PROJECTILE_COLOR);
    auto speedMaterial = palette.Make("SpeedPad", SPEED_COLOR);
    auto mudMaterial = palette.Make("MudPad", MUD_COLOR);
    auto portalMaterial = palette.Make("Portal", PORTAL_COLOR);
    auto barBack = palette.Make("HealthBarBack", BAR_BACK);
    auto barFill = palette.Make("HealthBarFill", BAR_FILL);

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
    Piece(world, "Ground", &scenery, MeshShape::Plane, grass, {0, 0, 0},
                               {2 * ARENA_HALF_WIDTH, 1, 2 * ARENA_HALF_LENGTH});
    Piece(world, "Lane", &scenery, MeshShape::Plane, lane, {0, 0.005f, 0.5f}, {2.4f, 1, 2 * ARENA_HALF_LENGTH - 3});
    Piece(world, "Base", &scenery, MeshShape::Plane, baseMaterial, {BASE.x, 0.01f, BASE.z}, {4, 1, 3});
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
    respawnPoint.GetTransform().SetPosition(PLAYER_START);

    // Pads: a trigger box one unit high over a flat patch.
    auto pad = [&](const std::string& name, Vector3 at, const std::shared_ptr<Material>& material,
                   EffectPad::Effect effect, float multiplier) {
        GameObject& object = Piece(world, name, nullptr, MeshShape::Plane, material, at, {2.5f, 1, 2.5f});
        auto& box = object.AddComponent<BoxCollider>();
        box.SetCenter({0, 0.5f, 0});
        box.SetTrigger(true);
        auto& effectPad = object.AddComponent<EffectPad>();
        effectPad.effect = effect;
        effectPad.multiplier = multiplier;
    };
    pad("SpeedPad", SPEED_PAD, speedMaterial, EffectPad::Effect::SpeedBuff, 2);
    pad("MudPad", MUD_PAD, mudMaterial, EffectPad::Effect::SpeedDebuff, 0.5f);

    const std::vector<ShopOffer> offers{{"Potion", 30}, {"Power Gem", 60}, {"Quick Rune", 90}};
    ArenaHudLayout hud = BuildArenaHudLayout(world, offers);

    // Rules, pause, victory, the two sides, the score table and the chat.
    // The gate comes first: it switches the pause key before that reads Escape.
    GameObject& arena = world.CreateObject("Arena");
    auto& gate = arena.AddComponent<ArenaInputGate>();
    auto& pauseMenu = arena.AddComponent<PauseMenu>();
    pauseMenu.pauseMenuUI = hud.pausePanel;
    auto& victory = arena.AddComponent<VictoryScreen>();
    victory.victoryScreen = hud.victoryPanel;
    auto& objective = arena.AddComponent<Objective>();
    objective.objectiveName = "Hold the lane";
    auto& respawn = arena.AddComponent<RespawnSystem>();
    respawn.respawnPoint = &respawnPoint;
    auto& leaderboard = arena.AddComponent<Leaderboard>();
    leaderboard.players = {"Player", "Tower", "Enemy"};
    leaderboard.scores = {0, 0, 0};
    auto& scoreTable = arena.AddComponent<ScoreTable>();
    scoreTable.leaderboard = &leaderboard;
    scoreTable.label = hud.leaderboardText;
    auto& shop = arena.AddComponent<ItemShop>();
    for (const ShopOffer& offer : offers) {
        shop.items.push_back(offer.item);
        shop.prices.push_back(offer.price);
    }
    auto& chat = arena.AddComponent<ChatSystem>();
    chat.chatInput = hud.chatInput;
    chat.chatHistory = hud.chatHistory;
    auto& referee = arena.AddComponent<ArenaReferee>();
    referee.objective = &objective;
    referee.victoryScreen = &victory;
    referee.leaderboard = &leaderboard;
    referee.scoreTable = &scoreTable;
    referee.pauseMenu = &pauseMenu;
    referee.killsToWin = layout.killsToWin;
    referee.killClip = clickClip;
    gate.pauseMenu = &pauseMenu;
    gate.referee = &referee;
    GameObject& blue = world.CreateObject("BlueTeam");
    auto& blueTeam = blue.AddComponent<TeamManager>();
    blueTeam.teamName = "Blue";
    blueTeam.teamColor = BLUE_TEAM;
    GameObject& red = world.CreateObject("RedTeam");
    auto& redTeam = red.AddComponent<TeamManager>();
    redTeam.teamName = "Red";
    redTeam.teamColor = RED_TEAM;
    Handle<TeamManager> redHandle(&redTeam);

    Handle<PauseMenu> pauseHandle(&pauseMenu);
    Handle<VictoryScreen> victoryHandle(&victory);
    Handle<ChatSystem> chatHandle(&chat);
    hud.resumeButton->OnClick().AddListener([pauseHandle] {
        if (pauseHandle) pauseHandle->Resume();
    });
    hud.restartButton->OnClick().AddListener([victoryHandle] {
        if (victoryHandle) victoryHandle->RestartGame();
    });
    hud.sendChatButton->OnClick().AddListener([chatHandle] {
        if (chatHandle) chatHandle->SendMessage();
    });

    // The player.
    GameObject& player = Piece(world, "Player", nullptr, MeshShape::Capsule, playerMaterial, PLAYER_START, {1, 1.2f, 1});
    Piece(world, "Nose", &player, MeshShape::Cube, noseMaterial, {0, 0.1f, 0.42f}, {0.24f, 0.2f, 0.3f}, true);
    GameObject& aura = Piece(world, "Aura", &player, MeshShape::Sphere, auraMaterial, {0, -0.45f, 0}, {1, 0.02f, 1}, true);
    aura.SetActive(false);
    player.AddComponent<SphereCollider>();
    auto& body = player.AddComponent<Rigidbody>();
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
    skillKey.blastClip = blastClip;
    skillKey.gate = &gate;
    skillKey.animation = &animation;
    auto& look = player.AddComponent<PlayerLook>();
    look.animation = &animation;
    look.animator = &animator;
    look.aura = &aura;
    look.castRadius = skillKey.blastRadius;
    player.AddComponent<TeamMember>().team = &blueTeam;
    Handle<SkillKey> skillHandle(&skillKey);
    hud.skillButton->OnClick().AddListener([skillHandle] {
        if (skillHandle) skillHandle->Trigger();
    });
    referee.player = &player;
    referee.skillKey = &skillKey;
    gate.steering = &steering;

    auto& shopper = arena.AddComponent<ArenaShop>();
    shopper.shop = &shop;
    shopper.player = &player;
    shopper.skillKey = &skillKey;
    shopper.gate = &gate;
    Handle<ArenaShop> shopHandle(&shopper);
    for (size_t i = 0; i < hud.shopButtons.size(); ++i)
        hud.shopButtons[i]->OnClick().AddListener([shopHandle, i] {
            if (shopHandle) shopHandle->Buy(static_cast<int>(i));
        });

    auto& hudView = hud.canvas->AddComponent<ArenaHud>();
    hudView.player = &player;
    hudView.healthBar = hud.playerBar;
    hudView.goldText = hud.goldText;
    hudView.levelText = hud.levelText;
    hudView.speedText = hud.speedText;
    hudView.scoreText = hud.scoreText;

    // The camera, over the player.
    GameObject& camera = world.CreateObject("MainCamera");
    // Ahead of the player, so that more of the lane than of the wall behind
    // shows, and the player stands clear of the bottom bar.
    const Vector3 cameraOffset{0, 20, 4};
    camera.GetTransform().SetPosition(PLAYER_START + cameraOffset);
    auto& view = camera.AddComponent<OrthographicCamera>();
    view.SetOrthographicSize(CAMERA_HALF_HEIGHT);
    view.SetBackgroundColor(SKY);
    auto& follow = camera.AddComponent<CameraFollow>();
    follow.target = &player;
    follow.offset = cameraOffset;

    // The chaser, from its template so that the referee can bring it back.
    Handle<ArenaReferee> refereeHandle(&referee);
    Handle<GameObject> playerHandle(&player);
    Handle<RespawnSystem> respawnHandle(&respawn);
    Handle<Slider> enemyBarHandle(hud.enemyBar);
    GameObject& lair = world.CreateObject("EnemyLair");
    lair.GetTransform().SetPosition(ENEMY_LAIR);
    referee.enemyLair = &lair;
    referee.enemyPrefab = Prefab{"Enemy", [=](GameObject& root) {
        World& w = World::Current();
        root.SetTag("Enemy");
        root.GetTransform().SetLocalScale({1.3f, 1.3f, 1.3f});
        root.AddComponent<MeshRenderer>(enemyMaterial, MeshShape::Sphere);
        root.AddComponent<SphereCollider>();
        root.AddComponent<HealthSystem>();
        auto& ai = root.AddComponent<EnemyAI>();
        ai.target = playerHandle;
        ai.moveSpeed = 2;
        ai.attackRange = 1.5f;
        auto& strike = root.AddComponent<EnemyStrike>();
        strike.respawn = respawnHandle;
        strike.referee = refereeHandle;
        root.AddComponent<UIHealthBar>().healthSlider = enemyBarHandle;
        auto& bounty = root.AddComponent<Bounty>();
        bounty.referee = refereeHandle;
        bounty.gold = 50;
        bounty.experience = 60;
        bounty.countsForVictory = false;
        root.AddComponent<TeamMember>().team = redHandle;
        AddWorldHealthBar(w, root, 1.3f, 1.4f, barBack, barFill);
    }};
    referee.SpawnEnemy();

    // The tower and its shots.
    Prefab projectile{"Projectile", [=](GameObject& root) {
        root.GetTransform().SetLocalScale({0.35f, 0.35f, 0.35f});
        root.AddComponent<MeshRenderer>(projectileMaterial, MeshShape::Sphere);
        root.AddComponent<Projectile>();
    }};
    Handle<TeamManager> blueHandle(&blueTeam);
    auto tower = [&](Vector3 at) {
        GameObject& object = Piece(world, "Tower", nullptr, MeshShape::Cube, towerMaterial, at, {1.6f, 1.5f, 1.6f});
        object.AddComponent<BoxCollider>();
        Piece(world, "TowerTop", &object, MeshShape::Cube, towerTop, {0, 0.34f, 0}, {0.55f, 0.3f, 0.55f}, true);
        GameObject& firePoint = world.CreateObject("FirePoint", &object);
        firePoint.GetTransform().SetLocalPosition({0, 0.5f, 0});
        auto& attack = object.AddComponent<TowerAttack>();
        attack.firePoint = &firePoint;
        attack.projectilePrefab = projectile;
        object.AddComponent<TeamMember>().team = blueHandle;
    };
    tower(TOWER);
    for (int i = 1; i < layout.towers; ++i) {
        // Rows of four across the arena's upper half.
        int row = (i - 1) / 4, column = (i - 1) % 4;
        tower({-4.5f + 3 * column, 0.75f, -1.0f + 2.5f * row});
    }

    // Minions: down the lane to the base.
    Handle<GameObject> goalHandle(&goal);
    Prefab minion{"Minion", [=](GameObject& root) {
        World& w = World::Current();
        root.SetTag("Enemy");
        root.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
        root.AddComponent<MeshRenderer>(minionMaterial, MeshShape::Sphere);
        root.AddComponent<SphereCollider>();
        root.AddComponent<HealthSystem>().maxHealth = 40;
        auto& agent = root.AddComponent<NavMeshAgent>();
        agent.SetSpeed(1.2f);
        agent.SetStoppingDistance(1);
        agent.SetUpdateRotation(false);
        root.AddComponent<Pathfinding>();
        root.AddComponent<MinionMarch>().goal = goalHandle;
        auto& bounty = root.AddComponent<Bounty>();
        bounty.referee = refereeHandle;
        root.AddComponent<TeamMember>().team = redHandle;
        AddWorldHealthBar(w, root, 0.8f, 1.0f, barBack, barFill);
    }};
    GameObject& spawner = Piece(world, "MinionSpawner", nullptr, MeshShape::Plane, portalMaterial, SPAWNER + Vector3{0, 0.015f, 0},
                                {2.6f, 1, 2});
    GameObject& spawnPoint = world.CreateObject("SpawnPoint", &spawner);
    spawnPoint.GetTransform().SetPosition(SPAWNER + Vector3{0, 0.4f, 0});
    auto& minionSpawner = spawner.AddComponent<MinionSpawner>();
    minionSpawner.minionPrefab = minion;
    minionSpawner.spawnPoint = &spawnPoint;
    for (int i = 0; i < layout.extraMinions; ++i) {
        // A crowd in a grid over the whole floor, 20 to a row.
        float x = -ARENA_HALF_WIDTH + 0.5f + (i % 20) * (2 * ARENA_HALF_WIDTH - 1) / 19;
        float z = -ARENA_HALF_LENGTH + 1 + (i / 20 % 50) * (2 * ARENA_HALF_LENGTH - 2) / 49;
        world.Instantiate(minion, nullptr, [&](GameObject& root) { root.GetTransform().SetPosition({x, 0.4f, z}); });
    }
}

void BuildArenaScene(World& world, const LaunchConfig& config) {
    RegisterDumpers();
    InstallWorldRenderPass(world);
    world.RegisterScene(0, [](World& w) { BuildArena(w, ArenaLayout{}); });
    BuildArena(world, ArenaLayout{});
}

}  // namespace Arena
