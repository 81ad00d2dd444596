#include "scenes/campaignscene.h"

#include <string>
#include <vector>

#include "engine/audio/audiosource.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spherecollider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/visual/environment.h"
#include "game/campaign/bossdie.h"
#include "game/campaign/bossspawning.h"
#include "game/campaign/campaignmodemanager.h"
#include "game/campaign/killeffects.h"
#include "game/campaign/randomkillingsound.h"
#include "game/campaign/scorecountingscript.h"
#include "game/campaign/wavespawner.h"
#include "game/core/gamemanager.h"
#include "game/menus/levelsunlock.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"
#include "game/weapons/projectileparticles.h"
#include "packages/enemyai/enemytemplates.h"
#include "scenes/combatprops.h"
#include "scenes/contenttable.h"
#include "scenes/hudlayout.h"
#include "scenes/levelbuilders.h"
#include "scenes/maplayout.h"
#include "scenes/menuwidgets.h"
#include "scenes/playerrig.h"
#include "scenes/scenebuilders.h"
#include "scenes/sceneprops.h"
#include "scenes/soundtable.h"

using namespace engine;
using namespace campaignscene;
using levelbuilders::hiddenBanner;
using levelbuilders::marker;
using levelbuilders::solid;
using levelbuilders::uiObject;

namespace {

constexpr float kWallHeight = 5.0f;
constexpr float kWallThickness = 1.0f;
constexpr float kFloorThickness = 1.0f;
constexpr const char* kWallLook = "Concrete";
constexpr const char* kMapNames[2] = {kMap1Name, kMap2Name};
// Map 1 is a village on grass, map 2 a depot on concrete.
constexpr const char* kGroundLook[2] = {"Grass", "Concrete"};
// The player starts at the near side, the soldiers come in at the far side:
// far enough apart that the first soldiers have to walk to the fight.
constexpr float kPlayerSpawnZ = -20.0f;
constexpr float kEnemySpawnZ = 20.0f;
// The gap between neighbours in both the player rows and the enemy rows.
constexpr float kSpawnRowSpacing = 4.0f;
// The manager never draws the last player spawn point, so each map has one spare.
constexpr int kPlayerSpawnsPerMap = 4;

// The campaign's designer numbers: content/campaign.json, else the built-in values below.
struct WavePlan {
    std::string name;
    // 0 is accepted: the wave stays in the list with no soldiers, and the waves after it keep
    // their places.
    int count;
    float rate;  // soldiers per second
};
// The member initialisers are the built-in values. They stand when the table is absent, and each
// one also serves as the fallback for its own key.
struct CampaignNumbers {
    // Wave w puts its soldier i at enemy spawn point w + i; the spawner repeats
    // the list once the last wave is done.
    std::vector<WavePlan> waves{{"Scouts", 2, 1.0f}, {"Patrol", 3, 1.0f}, {"Squad", 4, 0.5f}};
    std::string map1Sky = "day sky";
    std::string map2Sky = "dusk sky";
    std::vector<std::string> killTexts{"NICE SHOT", "GREAT", "AWESOME"};
};

// Each wave's soldiers get spawn points of their own and the HUD a text per
// kill text, so a table may ask for no more than these; beyond them a level
// would never finish building.
constexpr int kMostWaves = 100;
constexpr int kMostSoldiersPerWave = 100;
constexpr size_t kMostKillTexts = 100;

// A row that does not make a wave is reported and left out; a list with no
// good row keeps the built-in waves.
std::vector<WavePlan> readWaves(const ContentTable& table, const std::vector<WavePlan>& builtIn) {
    if (!table.has("waves")) return builtIn;
    std::vector<WavePlan> out;
    const std::vector<ContentTable> rows = table.list("waves");
    if (rows.size() > kMostWaves)
        table.report("waves holds " + std::to_string(rows.size()) + " waves; the first " + std::to_string(kMostWaves) +
                     " are used");
    for (const ContentTable& row : rows) {
        if (out.size() == kMostWaves) break;
        if (!row.has("name") || !row.has("count") || !row.has("rate")) {
            row.report("a wave needs a name, a count and a rate; it is left out");
            continue;
        }
        WavePlan plan{row.text("name", ""), row.integer("count", -1), row.number("rate", 0.0f)};
        if (plan.count < 0 || !(plan.rate > 0.0f)) {
            row.report("a wave needs a count of 0 or more and a rate above 0; it is left out");
            continue;
        }
        if (plan.count > kMostSoldiersPerWave) {
            row.report("count " + std::to_string(plan.count) + " is more than the " +
                       std::to_string(kMostSoldiersPerWave) + " soldiers a wave holds; " +
                       std::to_string(kMostSoldiersPerWave) + " are used");
            plan.count = kMostSoldiersPerWave;
        }
        out.push_back(std::move(plan));
    }
    if (out.empty()) {
        table.report("waves holds no usable wave; the built-in waves are used");
        return builtIn;
    }
    return out;
}

CampaignNumbers campaignNumbers() {
    CampaignNumbers n;
    const ContentTable table = ContentTable::named("campaign");
    if (!table.present()) return n;
    n.waves = readWaves(table, n.waves);
    const ContentTable skies = table.at("skies");
    n.map1Sky = skies.text("map1", n.map1Sky);
    n.map2Sky = skies.text("map2", n.map2Sky);
    n.killTexts = table.texts("killTexts", n.killTexts);
    if (n.killTexts.size() > kMostKillTexts) {
        table.report("killTexts holds " + std::to_string(n.killTexts.size()) + " texts; the first " +
                     std::to_string(kMostKillTexts) + " are used");
        n.killTexts.resize(kMostKillTexts);
    }
    return n;
}

// Enough points for the last entry of any wave: wave w's soldier i uses point w + i.
int enemySpawnsNeeded(const std::vector<WavePlan>& waves) {
    // The built-in waves of 2, 3 and 4 soldiers reach 0 + 2, 1 + 3 and 2 + 4, so 6 points are
    // needed. A late small wave can need more than an early large one, which is why the largest
    // count alone is not enough.
    int most = 0;
    int w = 0;
    for (const WavePlan& plan : waves) {
        if (w + plan.count > most) most = w + plan.count;
        ++w;
    }
    return most;
}

constexpr Vec2 kFullScreen{1920, 1080};
constexpr float kPausePanelAlpha = 0.75f;


// The walls stand round both maps; each map lays its own ground and pieces inside.
void buildArena(Scene& scene) {
    Transform* arena = &scene.createObject("Arena")->transform();
    const float h = kArenaHalfSize;
    const float t = kWallThickness;
    solid(scene, "WallNorth", {-h - t, 0, h}, {h + t, kWallHeight, h + t}, arena, kWallLook);
    solid(scene, "WallSouth", {-h - t, 0, -h - t}, {h + t, kWallHeight, -h}, arena, kWallLook);
    solid(scene, "WallEast", {h, 0, -h}, {h + t, kWallHeight, h}, arena, kWallLook);
    solid(scene, "WallWest", {-h - t, 0, -h}, {-h, kWallHeight, h}, arena, kWallLook);
}

// What buildMap hands on. The root holds the map's spawn markers and later its boss cut scene
// holder, but not the arena, which both maps share.
struct MapParts {
    SceneObject* root = nullptr;
    std::vector<Ref<SceneObject>> playerSpawns;
    std::vector<Ref<Transform>> enemySpawns;
};

// The maps differ in their ground and pieces and in where the fight starts:
// map 2's spawn rows mirror map 1's across the arena, so the player comes in
// from the other side.
MapParts buildMap(Scene& scene, int index, float side, int enemySpawns) {
    MapParts m;
    const char* name = kMapNames[index];
    m.root = scene.createObject(name);
    Transform* parent = &m.root->transform();
    const float h = kArenaHalfSize;
    solid(scene, "Floor", {-h, -kFloorThickness, -h}, {h, 0, h}, parent, kGroundLook[index]);
    maplayout::place(scene, maplayout::read(maplayout::kCampaignMaps[index]), {}, parent);
    const float rowStart = -kSpawnRowSpacing * 0.5f * (kPlayerSpawnsPerMap - 1);
    const Quat facingEnemies = side > 0 ? Quat{} : Quat::euler(0, 180, 0);
    for (int i = 0; i < kPlayerSpawnsPerMap; ++i) {
        Vec3 at{rowStart + kSpawnRowSpacing * i, 0, kPlayerSpawnZ * side};
        m.playerSpawns.emplace_back(
            marker(scene, std::string(name) + "PlayerSpawn" + std::to_string(i), at, facingEnemies, parent));
    }
    const float enemyRowStart = -kSpawnRowSpacing * 0.5f * static_cast<float>(enemySpawns - 1);
    const Quat facingPlayer = side > 0 ? Quat::euler(0, 180, 0) : Quat{};
    for (int i = 0; i < enemySpawns; ++i) {
        Vec3 at{enemyRowStart + kSpawnRowSpacing * i, 0, kEnemySpawnZ * side};
        SceneObject* p = marker(scene, std::string(name) + "EnemySpawn" + std::to_string(i), at, facingPlayer, parent);
        m.enemySpawns.emplace_back(&p->transform());
    }
    return m;
}

// The level number and the kill progress sit in the top row of the screen, on
// either side of the aimed enemy's name and health, level with the weapons button.
constexpr float kTopTextOffset = 340.0f;
constexpr float kTopTextDrop = 120.0f;
constexpr Vec2 kTopTextSize{260, 70};
constexpr int kTopTextFontSize = 36;

// Anchored to the middle of the panel's top edge: x is the offset from the centre line, negative
// to the left, and the drop is negated because y points up.
Text* topText(Scene& scene, const std::string& name, Transform* panel, float x) {
    SceneObject* o = uiObject(scene, name, panel, kTopTextSize);
    auto* rect = o->getComponent<RectTransform>();
    rect->anchorMin = {0.5f, 1};
    rect->anchorMax = {0.5f, 1};
    rect->setAnchoredPosition({x, -kTopTextDrop});
    Text* t = o->addComponent<Text>();
    t->fontSize = kTopTextFontSize;
    return t;
}

struct Hud {
    SceneObject* canvas = nullptr;
    SceneObject* headshot = nullptr;
    SceneObject* reloading = nullptr;
    SceneObject* killFlare = nullptr;
    SceneObject* campaignPanel = nullptr;
    SceneObject* waveComplete = nullptr;
};

Hud buildHud(Scene& scene) {
    Hud h;
    h.canvas = scene.createObject("GameplayCanvas");
    h.canvas->addComponent<Canvas>()->sortingOrder = 2;
    Transform* c = &h.canvas->transform();

    h.headshot = hiddenBanner(scene, "Headshot", c, "HEADSHOT");
    hudlayout::place(*h.headshot, hudlayout::kHeadshot);
    h.reloading = hiddenBanner(scene, "Reloading", c, "RELOADING");
    hudlayout::place(*h.reloading, hudlayout::kReloading);
    h.killFlare = uiObject(scene, "KillFlare", c, kFullScreen);
    h.killFlare->addComponent<Image>()->colour = Colour::red().withAlpha(0.3f);
    h.killFlare->setActive(false);

    // The campaign's own in-match panel: kill progress and level number. It
    // spans the whole screen, so its texts hold to the screen's top edge at any aspect.
    h.campaignPanel = uiObject(scene, "CampaignHud", c, {0, 0});
    auto* panelRect = h.campaignPanel->getComponent<RectTransform>();
    panelRect->anchorMin = {0, 0};
    panelRect->anchorMax = {1, 1};
    h.waveComplete = hiddenBanner(scene, "WaveCompleted", c, "WAVE COMPLETED");
    hudlayout::place(*h.waveComplete, hudlayout::kAnnouncement, hudlayout::kAnnouncementSize);
    return h;
}

GameManager* buildGameManager(Scene& scene, SceneObject& player, const Hud& hud) {
    auto* gm = scene.createObject("GameManager")->addComponent<GameManager>();
    gm->headshot = hud.headshot;
    gm->reloading = hud.reloading;
    gm->killFlare = hud.killFlare;
    gm->playerRotateManager = player.getComponent<PlayerRotate>();
    gm->cameraManager = player.getComponentInChildren<CameraRotate>();
    if (Transform* rigHud = player.transform().find(playerrig::kHudName)) gm->playerUI = &rigHud->object();
    return gm;
}

// The manager's four result texts of one panel, filled in as the panel is built.
struct ResultTexts {
    // References to the manager's own fields, so an assignment in resultPanel lands in the manager
    // directly. The struct is meant to last only for that call.
    Ref<Text>& kills;
    Ref<Text>& headShots;
    Ref<Text>& levelReward;
    Ref<Text>& totalReward;
};

struct ButtonPlan {
    const char* name;
    const char* caption;
    const char* op;
};

constexpr Colour kCompleteColour{0.35f, 0.9f, 0.4f, 1.0f};
constexpr Colour kFailColour{1.0f, 0.35f, 0.3f, 1.0f};
constexpr int kTitleFontSize = 80;
constexpr int kLineFontSize = 44;
// The lines of numbers under the title, a heading left of each number.
constexpr float kFirstLineY = 170;
constexpr float kLineSpacing = 85;
constexpr float kHeadingX = -190;
constexpr float kNumberX = 250;
constexpr float kButtonsY = -320;
constexpr float kButtonSpacing = 420;
constexpr Vec2 kButtonSize{360, 110};
// The count-up waits for the panel's entrance before it starts.
constexpr float kCountUpDelay = 0.5f;

// A result number that counts up from 1 when its panel shows, in real time:
// the panel freezes the game a second after it shows.
Text* countedNumber(Scene& scene, const std::string& name, Transform* content, float y) {
    Text* t =
        menuwidgets::label(scene, name, content, menuwidgets::at(0.5f, 0.5f, kNumberX, y, 300, 70), "0", kLineFontSize);
    auto* count = t->object().addComponent<ScoreCountingScript>();
    count->startDelay = kCountUpDelay;
    count->unscaledTime = true;
    return t;
}

SceneObject* resultPanel(Scene& scene, const char* name, const char* title, Colour titleColour, Transform* canvas,
                         ResultTexts out, CampaignModeManager& m, const std::vector<ButtonPlan>& buttons) {
    const levelbuilders::OverlayPanel o =
        levelbuilders::overlayPanel(scene, name, canvas, levelbuilders::kResultPanelAlpha);
    Transform* c = o.content;
    menuwidgets::label(scene, "Title", c, menuwidgets::at(0.5f, 0.5f, 0, 330, 1200, 120), title, kTitleFontSize)
        ->colour = titleColour;
    struct Line {
        const char* heading;
        const char* number;
        Ref<Text>& text;
    };
    const Line lines[] = {{"KILLS", "Kills", out.kills},
                          {"HEADSHOTS", "Headshots", out.headShots},
                          {"LEVEL REWARD", "LevelReward", out.levelReward},
                          {"TOTAL REWARD", "TotalReward", out.totalReward}};
    float y = kFirstLineY;
    for (const Line& line : lines) {
        menuwidgets::label(scene, std::string(line.number) + "Heading", c,
                           menuwidgets::at(0.5f, 0.5f, kHeadingX, y, 520, 70), line.heading, kLineFontSize)
            ->colour = levelbuilders::kResultHeadingColour;
        line.text = countedNumber(scene, line.number, c, y);
        y -= kLineSpacing;
    }
    float x = -kButtonSpacing * 0.5f * static_cast<float>(buttons.size() - 1);
    for (const ButtonPlan& b : buttons) {
        menuwidgets::button(scene, b.name, c, menuwidgets::at(0.5f, 0.5f, x, kButtonsY, kButtonSize.x, kButtonSize.y),
                            b.caption, m, b.op);
        x += kButtonSpacing;
    }
    return o.panel;
}

void buildResultPanels(Scene& scene, CampaignModeManager& m, const Hud& hud) {
    Transform* c = &hud.canvas->transform();
    m.completePanel = resultPanel(scene, kCompletePanelName, "LEVEL COMPLETE", kCompleteColour, c,
                                  {m.totalEnemyKillsOnCompletion, m.totalHeadshotOnCompletion,
                                   m.levelRewardOnCompletion, m.totalRewardOnCompletion},
                                  m,
                                  {{"NextLevelButton", "NEXT LEVEL", "NextLevel"},
                                   {"RestartButton", "RESTART", "RestartLevel"},
                                   {"HomeButton", "HOME", "GotoHome"}});
    m.FailPanel =
        resultPanel(scene, kFailPanelName, "LEVEL FAILED", kFailColour, c,
                    {m.totalEnemyKillsOnFail, m.totalHeadshotOnFail, m.levelRewardOnFail, m.totalRewardOnFail}, m,
                    {{"RestartButton", "RESTART", "RestartLevel"}, {"HomeButton", "HOME", "GotoHome"}});
}

// Over everything of the level's HUD: the look-sensitivity slider and the
// ways on. Built last, so it draws over the HUD's texts and banners.
void buildPausePanel(Scene& scene, const Hud& hud, GameManager& gm, CampaignModeManager& m) {
    const levelbuilders::OverlayPanel o =
        levelbuilders::overlayPanel(scene, kPausePanelName, &hud.canvas->transform(), kPausePanelAlpha);
    Transform* c = o.content;
    menuwidgets::label(scene, "Title", c, menuwidgets::at(0.5f, 0.5f, 0, 330, 1000, 110), "PAUSED", kTitleFontSize);
    menuwidgets::label(scene, "SensitivityHeading", c, menuwidgets::at(0.5f, 0.5f, 0, 200, 800, 60), "LOOK SENSITIVITY",
                       kLineFontSize)
        ->colour = levelbuilders::kResultHeadingColour;
    auto* slider = uiObject(scene, "SensitivitySlider", c, {700, 50})->addComponent<Slider>();
    slider->object().getComponent<RectTransform>()->setAnchoredPosition({0, 120});
    const levelbuilders::SliderRange look = levelbuilders::sensitivityRange();
    slider->setRange(look.min, look.max);
    const menuwidgets::Place resume = menuwidgets::at(0.5f, 0.5f, 0, -20, kButtonSize.x, kButtonSize.y);
    menuwidgets::button(scene, "ResumeButton", c, resume, "RESUME", gm, "GameResume");
    menuwidgets::button(scene, "RestartButton", c,
                        menuwidgets::at(0.5f, 0.5f, -kButtonSpacing * 0.5f, kButtonsY, kButtonSize.x, kButtonSize.y),
                        "RESTART", gm, "restart");
    menuwidgets::button(scene, "HomeButton", c,
                        menuwidgets::at(0.5f, 0.5f, kButtonSpacing * 0.5f, kButtonsY, kButtonSize.x, kButtonSize.y),
                        "HOME", m, "GotoHome");
    gm.pausePanel = o.panel;
    gm.cameraSensitivitySlider = slider;
    m.PausePanel = o.panel;
}

// The pause button sits in the screen's top-right corner, as in the team match.
void buildPauseButton(Scene& scene, const Hud& hud, GameManager& gm) {
    menuwidgets::button(scene, "PauseButton", &hud.campaignPanel->transform(), menuwidgets::at(1, 1, -25, -15, 110, 90),
                        "II", gm, "GamePause");
}

// Turns each planned wave into one the spawner can run, all with the same soldier template, and
// hands over the spawn points of both maps.
WaveSpawner* buildWaveSpawner(Scene& scene, const CampaignNumbers& numbers, const MapParts& map1, const MapParts& map2,
                              const Hud& hud) {
    auto* spawner = scene.createObject("WaveSpawner")->addComponent<WaveSpawner>();
    for (const WavePlan& plan : numbers.waves)
        spawner->waves.push_back(wave{plan.name, enemyai::EnemyTemplates::soldier(), plan.count, plan.rate});
    // The pause between waves is a published field: content/tunables.json sets it.
    spawner->spawnPoints = map1.enemySpawns;
    // Both maps are built with the same number of enemy points, so an index worked out from the
    // waves fits either list.
    spawner->spawnPointsFor2ndMode = map2.enemySpawns;
    spawner->waveCompleteInfo = hud.waveComplete;
    return spawner;
}

// The level is complete once the boss's object is gone, so its root carries BossDie.
Template bossWithDeathReport(int index) {
    // Wraps the stock boss in a template of the same name that first builds the boss and then adds
    // the component. The lambda captures `boss` by value because it runs after this function has
    // returned.
    Template boss = enemyai::EnemyTemplates::boss(index);
    return Template(boss.name(), [boss](SceneObject& root) {
        boss.build(root);
        root.addComponent<BossDie>();
    });
}

// One hidden cut scene per boss under `holder`; the boss spawner shows child (level mod 3).
std::vector<Ref<SceneObject>> cutScenes(Scene& scene, const std::string& prefix, Transform* holder) {
    std::vector<Ref<SceneObject>> pieces;
    // The pieces are created in variant order, and that order is what makes child k belong to boss
    // k; another child under the holder ahead of them would shift the choice.
    for (int k = 0; k < BossSpawning::kVariants; ++k) {
        SceneObject* piece = scene.createObject(prefix + std::to_string(k), holder);
        piece->setActive(false);
        pieces.emplace_back(piece);
    }
    return pieces;
}

BossSpawning* buildBossSpawning(Scene& scene, const MapParts& map1, const MapParts& map2) {
    auto* bosses = scene.createObject("BossSpawning")->addComponent<BossSpawning>();
    // One entry per variant in the same order as the cut scenes, so the boss and its cut scene
    // share an index.
    for (int k = 0; k < BossSpawning::kVariants; ++k) bosses->Boss.push_back(bossWithDeathReport(k));

    SceneObject* map1Holder = scene.createObject("BossCutScenesMap1", &map1.root->transform());
    // The returned list is not needed here: map 1's pieces already sit under their holder and are
    // reached as its children.
    cutScenes(scene, "BossCutScene1_", &map1Holder->transform());
    bosses->Map1Parent = map1Holder;

    // Map 2's cut scenes are kept aside and moved under its holder when the boss comes.
    SceneObject* map2Holder = scene.createObject("BossCutScenesMap2", &map2.root->transform());
    SceneObject* aside = scene.createObject("BossCutScenePieces");
    bosses->BossSpawnCutScene = cutScenes(scene, "BossCutScene2_", &aside->transform());
    bosses->Map2Parent = map2Holder;
    return bosses;
}

void buildKillEffects(Scene& scene, const CampaignNumbers& numbers, const Hud& hud) {
    Transform* c = &hud.canvas->transform();
    auto* effects = scene.createObject("KillEffects")->addComponent<KillEffects>();
    for (const std::string& label : numbers.killTexts) {
        SceneObject* banner = hiddenBanner(scene, "KillText " + label, c, label);
        hudlayout::place(*banner, hudlayout::killText(effects->killText.size()));
        effects->killText.emplace_back(banner);
    }
    SceneObject* doubleKill = hiddenBanner(scene, "DoubleKill", c, "DOUBLE KILL");
    hudlayout::place(*doubleKill, hudlayout::kDoubleKill);
    SceneObject* tripleKill = hiddenBanner(scene, "TripleKill", c, "TRIPLE KILL");
    hudlayout::place(*tripleKill, hudlayout::kTripleKill);
    effects->DoubleEffect = {Ref<SceneObject>(doubleKill), Ref<SceneObject>(tripleKill)};
    effects->hitConfirmationObject = hiddenBanner(scene, "Apprication", c, "");
    hudlayout::place(*effects->hitConfirmationObject, hudlayout::kApprication);

    SceneObject* sound = scene.createObject("RandomKillingSound", &effects->object().transform());
    auto* source = sound->addComponent<AudioSource>();
    source->playOnAwake = false;
    auto* picker = sound->addComponent<RandomKillingSound>();
    picker->source = source;
    picker->clips = {soundtable::clip("RandomKillingSound clips 1"), soundtable::clip("RandomKillingSound clips 2"),
                     soundtable::clip("RandomKillingSound clips 3")};
    sound->setActive(false);
    effects->randomKillingSound = sound;
}

// Weapons, ammunition and grenades around the middle of the arena, between
// the two maps' spawn rows, so either map's player can reach them.
void placePickups(Scene& scene) {
    combatprops::placeWeaponPickup(scene, "ShotgunPickup", 24, {-12, 0, 0});
    combatprops::placeWeaponPickup(scene, "RocketLauncherPickup", 25, {12, 0, 0});
    combatprops::placeWeaponPickup(scene, "MachineGunPickup", 26, {0, 0, 8});
    combatprops::placeAmmoPickup(scene, "PistolAmmo", 1, 48, {-6, 0, -8});
    combatprops::placeAmmoPickup(scene, "RifleAmmo", 3, 90, {6, 0, -8});
    combatprops::placeAmmoPickup(scene, "ShotgunAmmo", 5, 16, {-6, 0, 8});
    combatprops::placeGrenadePickup(scene, "GrenadeCrate", {6, 0, 8});
    // Ammunition for the gun in hand in front of each map's spawn row, filling again after a while.
    const combatprops::AmmoSupply ammo = combatprops::ammoSupply();
    combatprops::placeAmmoSpot(scene, "AmmoSpotMap1", {0, 0, kPlayerSpawnZ + 4}, ammo);
    combatprops::placeAmmoSpot(scene, "AmmoSpotMap2", {0, 0, -kPlayerSpawnZ - 4}, ammo);
}

CampaignModeManager* buildCampaignManager(Scene& scene, const CampaignNumbers& numbers, SceneObject& player,
                                          const Hud& hud, const MapParts& map1, const MapParts& map2,
                                          WaveSpawner& spawner, BossSpawning& bosses) {
    auto* m = scene.createObject("CampaignModeManager")->addComponent<CampaignModeManager>();
    m->player = &player;
    if (Transform* rigHud = player.transform().find(playerrig::kHudName))
        m->playerUIPanel.emplace_back(&rigHud->object());
    m->playerUIPanel.emplace_back(hud.campaignPanel);
    m->playerSpawnPosition = map1.playerSpawns;
    m->playerSpawnPositionFor2ndMode = map2.playerSpawns;
    // One quota per level the level select offers; start fills them from the quota rule.
    m->EnemyCountingPerLevel.assign(static_cast<size_t>(LevelsUnlock::kLevelCount), 0);
    m->TotalEnemyTxt = topText(scene, "KillProgress", &hud.campaignPanel->transform(), kTopTextOffset);
    m->levelNumber = topText(scene, "LevelNumber", &hud.campaignPanel->transform(), -kTopTextOffset);
    m->bossSpawn = &bosses;
    m->waveManager = &spawner;
    m->Map1 = map1.root;
    m->Map2 = map2.root;
    m->map1Sky = numbers.map1Sky;
    m->map2Sky = numbers.map2Sky;
    buildResultPanels(scene, *m, hud);
    return m;
}

}  // namespace

void buildCampaignScene(Scene& scene) {
    const CampaignNumbers numbers = campaignNumbers();
    // Before the campaign manager, which gives it the chosen map's sky as it is made.
    scene.createObject("Environment")->addComponent<Environment>();
    buildArena(scene);
    const int enemySpawns = enemySpawnsNeeded(numbers.waves);
    MapParts map1 = buildMap(scene, 0, 1.0f, enemySpawns);
    MapParts map2 = buildMap(scene, 1, -1.0f, enemySpawns);
    SceneObject* player = playerrig::placePlayerRig(map1.playerSpawns.front()->transform().position());
    Hud hud = buildHud(scene);
    GameManager* gm = buildGameManager(scene, *player, hud);
    buildPauseButton(scene, hud, *gm);
    WaveSpawner* spawner = buildWaveSpawner(scene, numbers, map1, map2, hud);
    BossSpawning* bosses = buildBossSpawning(scene, map1, map2);
    buildKillEffects(scene, numbers, hud);
    combatprops::placeProjectileLauncher(scene, *player);
    placePickups(scene);
    CampaignModeManager* m = buildCampaignManager(scene, numbers, *player, hud, map1, map2, *spawner, *bosses);
    buildPausePanel(scene, hud, *gm, *m);
    sceneprops::placeCampaignProps(scene);
}
