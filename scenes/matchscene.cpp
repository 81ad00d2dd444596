#include "scenes/matchscene.h"

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/camera.h"
#include "engine/messages/messagerelay.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/recttransform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/visual/shape.h"
#include "game/campaign/killeffects.h"
#include "game/core/gamemanager.h"
#include "game/core/loading.h"
#include "game/player/camerarotate.h"
#include "game/player/playerrotate.h"
#include "game/player/selectedguns.h"
#include "game/teammatch/charactername.h"
#include "game/teammatch/killnotificationcallback.h"
#include "game/teammatch/spawnmanager.h"
#include "game/teammatch/tdmai.h"
#include "game/teammatch/timer.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/enemytemplates.h"
#include "packages/killfeed/killfeedentry.h"
#include "packages/killfeed/killfeedhub.h"
#include "packages/killfeed/localkillentry.h"
#include "packages/killfeed/localkillindividual.h"
#include "packages/killfeed/stackedentries.h"
#include "scenes/bottable.h"
#include "scenes/combatprops.h"
#include "scenes/hudlayout.h"
#include "scenes/levelbuilders.h"
#include "scenes/playerrig.h"

using namespace engine;
using levelbuilders::block;
using levelbuilders::hiddenBanner;
using levelbuilders::marker;
using levelbuilders::uiObject;

namespace matchscene {

namespace {

constexpr const char* kResultShowClip = "Show";
constexpr float kResultShowSeconds = 0.5f;
constexpr float kWallHeight = 5.0f;
constexpr float kWallThickness = 1.0f;
constexpr float kFloorThickness = 1.0f;
constexpr int kSpawnsPerSide = 4;
// The guarded placement keeps 10 units around a spawn point clear, so the
// points of one side stand more than that apart.
constexpr float kSpawnRowX[kSpawnsPerSide] = {-18.0f, -6.0f, 6.0f, 18.0f};
constexpr float kFriendSpawnZ = -24.0f;
constexpr float kEnemySpawnZ = 24.0f;
constexpr float kPlayerSpawnZ = -27.0f;
constexpr float kPlayerRowX[kSpawnsPerSide] = {-12.0f, -4.0f, 4.0f, 12.0f};
constexpr Vec3 kDeathCameraOffset{0, 18, -34};
constexpr Vec3 kCutSceneOffset{0, 12, 40};
constexpr Vec2 kFullScreen{1920, 1080};
// The weapon a bot's kill-feed line shows: the bots' standard gun.
constexpr int kBotFeedWeapon = 4;  // "SMG"

struct Cover {
    float x, z, w, d, h;
};
// Three yards per scene; the grenade match turns each about its centre.
const std::vector<Cover> kYards[kMapCount] = {
    {{0, 0, 6, 2, 2.2f},
     {-12, -8, 2, 5, 1.6f},
     {12, -8, 2, 5, 1.6f},
     {-12, 8, 2, 5, 1.6f},
     {12, 8, 2, 5, 1.6f},
     {-22, 0, 4, 2, 2.2f},
     {22, 0, 4, 2, 2.2f},
     {0, -14, 4, 1.5f, 1.4f},
     {0, 14, 4, 1.5f, 1.4f}},
    {{-6, 0, 2, 8, 2.5f},
     {6, 0, 2, 8, 2.5f},
     {-18, -10, 6, 2, 1.8f},
     {18, 10, 6, 2, 1.8f},
     {-18, 10, 6, 2, 1.8f},
     {18, -10, 6, 2, 1.8f},
     {0, -16, 3, 3, 1.5f},
     {0, 16, 3, 3, 1.5f}},
    {{0, 0, 3, 3, 3.0f},
     {-9, -6, 3, 3, 1.6f},
     {9, 6, 3, 3, 1.6f},
     {-9, 6, 3, 3, 1.6f},
     {9, -6, 3, 3, 1.6f},
     {-20, -14, 2, 6, 2.0f},
     {20, 14, 2, 6, 2.0f},
     {-20, 14, 2, 6, 2.0f},
     {20, -14, 2, 6, 2.0f}},
};
// Each yard has its own ground; walls and cover are the same everywhere.
constexpr const char* kGround[kMapCount] = {"grass", "sand", "concrete"};
constexpr const char* kWallLook = "concrete";
constexpr const char* kCoverLook[2] = {"wood", "metal"};
constexpr Colour kFriendColour{0.1f, 0.4f, 1.0f, 1.0f};
constexpr Colour kEnemyColour{1.0f, 0.15f, 0.1f, 1.0f};
constexpr Vec3 kSpawnMarkSize{1.6f, 0.05f, 1.6f};
constexpr float kFeedLineHeight = 44.0f;
constexpr const char* kDaySky = "day sky";
constexpr const char* kNightSky = "night sky";

// A block of scenery that looks like `material`.
SceneObject* solid(Scene& scene, const char* name, Vec3 min, Vec3 max, Transform* parent, const char* material) {
    SceneObject* o = block(scene, name, min, max, parent);
    auto* shape = o->addComponent<Shape>();
    shape->size = max - min;
    shape->material = material;
    return o;
}

// A spawn point, marked on the ground in its side's colour.
SceneObject* spawnPoint(Scene& scene, const std::string& name, Vec3 at, Quat rotation, Transform* parent,
                        Colour colour) {
    SceneObject* o = marker(scene, name, at, rotation, parent);
    auto* shape = o->addComponent<Shape>();
    shape->size = kSpawnMarkSize;
    shape->colour = colour;
    shape->glow = true;
    return o;
}

struct MapParts {
    SceneObject* root = nullptr;
    std::vector<Ref<Transform>> playerSpawns;
    std::vector<Ref<Transform>> enemySpawns;
    std::vector<Ref<Transform>> friendSpawns;
    SceneObject* deathCamera = nullptr;
    SceneObject* cutScene = nullptr;
};

SceneObject* hiddenCamera(Scene& scene, const std::string& name, Vec3 at, Vec3 lookAt, Transform* parent) {
    SceneObject* o = marker(scene, name, at, Quat{}, parent);
    o->transform().lookAt(lookAt);
    o->addComponent<Camera>();
    o->setActive(false);
    return o;
}

MapParts buildMap(Scene& scene, int index, Yards yards) {
    MapParts m;
    const std::string name = "Map" + std::to_string(index + 1);
    m.root = scene.createObject(name);
    Transform* parent = &m.root->transform();
    const Vec3 c{kMapSpacing * static_cast<float>(index), 0, 0};
    const float h = kYardHalfSize;
    const float t = kWallThickness;
    solid(scene, "Floor", c + Vec3{-h, -kFloorThickness, -h}, c + Vec3{h, 0, h}, parent, kGround[index]);
    solid(scene, "WallNorth", c + Vec3{-h - t, 0, h}, c + Vec3{h + t, kWallHeight, h + t}, parent, kWallLook);
    solid(scene, "WallSouth", c + Vec3{-h - t, 0, -h - t}, c + Vec3{h + t, kWallHeight, -h}, parent, kWallLook);
    solid(scene, "WallEast", c + Vec3{h, 0, -h}, c + Vec3{h + t, kWallHeight, h}, parent, kWallLook);
    solid(scene, "WallWest", c + Vec3{-h - t, 0, -h}, c + Vec3{-h, kWallHeight, h}, parent, kWallLook);
    int k = 0;
    for (Cover cover : kYards[index]) {
        if (yards == Yards::GrenadeMatch) cover = {-cover.z * 0.8f, cover.x * 0.8f, cover.d, cover.w, cover.h};
        const Vec3 at = c + Vec3{cover.x, 0, cover.z};
        const std::string coverName = "Cover" + std::to_string(k);
        solid(scene, coverName.c_str(), at + Vec3{-cover.w / 2, 0, -cover.d / 2},
              at + Vec3{cover.w / 2, cover.h, cover.d / 2}, parent, kCoverLook[k % 2]);
        ++k;
    }
    const Quat facingEnemies{};
    const Quat facingFriends = Quat::euler(0, 180, 0);
    for (int i = 0; i < kSpawnsPerSide; ++i) {
        const std::string n = std::to_string(i);
        m.friendSpawns.emplace_back(&spawnPoint(scene, "FriendSpawn" + n, c + Vec3{kSpawnRowX[i], 0, kFriendSpawnZ},
                                                facingEnemies, parent, kFriendColour)
                                         ->transform());
        m.enemySpawns.emplace_back(&spawnPoint(scene, "EnemySpawn" + n, c + Vec3{kSpawnRowX[i], 0, kEnemySpawnZ},
                                               facingFriends, parent, kEnemyColour)
                                        ->transform());
        m.playerSpawns.emplace_back(&spawnPoint(scene, "PlayerSpawn" + n, c + Vec3{kPlayerRowX[i], 0, kPlayerSpawnZ},
                                                facingEnemies, parent, kFriendColour)
                                         ->transform());
    }
    m.deathCamera = hiddenCamera(scene, "DeathCamera", c + kDeathCameraOffset, c, parent);
    m.cutScene = hiddenCamera(scene, "StartingCutScene", c + kCutSceneOffset, c, parent);
    return m;
}

// A bot of the enemy AI package with the team match's parts: the profile
// adapter, the name and the overhead health display with the profile's name
// (the renderer marks each side above the head itself).
Template teamBot(const Template& base, bool enemy) {
    return Template(base.name(), [base, enemy](SceneObject& root) {
        base.build(root);
        if (auto* mind = root.getComponent<enemyai::CharacterAI>()) mind->takesCover = true;
        auto* ai = root.addComponent<tdmAI>();
        ai->isEnemy = enemy;
        ai->weaponId = kBotFeedWeapon;
        root.addComponent<CharacterName>();
        SceneObject* canvas = createObject("HealthCanvas", &root.transform());
        canvas->transform().setLocalPosition({0, 2.3f, 0});
        SceneObject* bar = createObject("HealthBar", &canvas->transform());
        auto* fill = bar->addComponent<Image>();
        fill->colour = enemy ? Colour::red() : Colour{0, 0.4f, 1, 1};
        SceneObject* label = createObject("Name", &canvas->transform());
        ai->playerIDShow = label->addComponent<Text>();
        ai->healthFiller = fill;
        ai->healthCanvas = canvas;
    });
}

// The pause button sits in the screen's top-right corner; the kill feed runs
// down from below the pause button and the auto-fire toggle of the player's
// HUD, clear of the score board's team names.
constexpr Vec2 kPauseButtonPosition = hudlayout::kPauseButton;
constexpr Vec2 kKillFeedPosition = hudlayout::kKillFeed;

// Anchors `rect` to its parent's top-right corner, `at` away from it.
void holdToTopRight(RectTransform& rect, Vec2 at) {
    rect.anchorMin = {1, 1};
    rect.anchorMax = {1, 1};
    rect.setAnchoredPosition(at);
}

// Makes `o` cover its parent whatever the screen's aspect.
void stretchOverParent(SceneObject& o) {
    auto* rect = o.getComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
}

Text* text(Scene& scene, const std::string& name, Transform* parent, const std::string& initial, Vec2 at = {}) {
    SceneObject* o = uiObject(scene, name, parent, {360, 70});
    o->getComponent<RectTransform>()->setAnchoredPosition(at);
    Text* t = o->addComponent<Text>();
    t->text = initial;
    return t;
}

SceneObject* panel(Scene& scene, const char* name, Transform* parent, float alpha) {
    SceneObject* p = uiObject(scene, name, parent, kFullScreen);
    p->addComponent<Image>()->colour = Colour::black().withAlpha(alpha);
    p->setActive(false);
    return p;
}

Button* button(Scene& scene, const std::string& name, Transform* parent, Component& target, const char* op, Vec2 at,
               const std::string& label) {
    SceneObject* o = uiObject(scene, name, parent, {300, 90});
    o->getComponent<RectTransform>()->setAnchoredPosition(at);
    o->addComponent<Image>()->colour = Colour{0.15f, 0.2f, 0.3f, 0.9f};
    auto* b = o->addComponent<Button>();
    b->addListener(target, op);
    text(scene, "Label", &o->transform(), label);
    return b;
}

// A result row: children 0 flag, 1 name, 2 kills, 3 deaths, 4 score.
SceneObject* resultRow(Scene& scene, const std::string& name, Transform* parent, Vec2 at) {
    SceneObject* row = uiObject(scene, name, parent, {800, 60});
    row->getComponent<RectTransform>()->setAnchoredPosition(at);
    SceneObject* flag = uiObject(scene, "Flag", &row->transform(), {60, 40});
    flag->getComponent<RectTransform>()->setAnchoredPosition({-340, 0});
    flag->addComponent<Image>();
    struct Column {
        const char* part;
        float x;
    };
    for (const Column col : {Column{"Name", -150}, Column{"Kills", 60}, Column{"Deaths", 170}, Column{"Score", 280}}) {
        Text* t = text(scene, col.part, &row->transform(), "", {col.x, 0});
        t->object().getComponent<RectTransform>()->sizeDelta = {col.x < 0 ? 300.0f : 100.0f, 60};
    }
    return row;
}

Text* lineText(SceneObject& line, const char* name, float x, float width) {
    SceneObject* o = createObject(name, &line.transform());
    auto* rect = o->addComponent<RectTransform>();
    rect->sizeDelta = {width, kFeedLineHeight};
    rect->setAnchoredPosition({x, 0});
    return o->addComponent<Text>();
}

// Killer, weapon, victim side by side.
Template killFeedLine() {
    return Template("KillFeedLine", [](SceneObject& root) {
        const float column = hudlayout::kKillFeedSize.x / 3;
        root.addComponent<RectTransform>()->sizeDelta = {hudlayout::kKillFeedSize.x, kFeedLineHeight};
        auto* entry = root.addComponent<killfeed::KillFeedEntry>();
        entry->killerText = lineText(root, "Killer", -column, column);
        entry->weaponText = lineText(root, "Weapon", 0, column);
        entry->killedText = lineText(root, "Killed", column, column);
        entry->weaponText->colour = Colour{1, 0.85f, 0.3f, 1};
    });
}

Template localKillLine() {
    return Template("LocalKillLine", [](SceneObject& root) {
        root.addComponent<RectTransform>()->sizeDelta = {hudlayout::kLocalKillsSize.x, kFeedLineHeight};
        root.addComponent<killfeed::LocalKillEntry>()->text = lineText(root, "Text", 0, hudlayout::kLocalKillsSize.x);
    });
}

// The sensitivity slider sits on the match's own pause panel, which the match manager shows.
void buildGameManager(Scene& scene, const std::vector<MapParts>& maps, Transform* canvas, SceneObject& player,
                      Slider& sensitivity) {
    auto* gm = scene.createObject("GameManager")->addComponent<GameManager>();
    gm->cameraSensitivitySlider = &sensitivity;
    gm->playerRotateManager = player.getComponent<playerrotate>();
    gm->cameraManager = player.getComponentInChildren<camerarotate>();
    gm->headshot = hiddenBanner(scene, "Headshot", canvas, "HEADSHOT");
    hudlayout::place(*gm->headshot, hudlayout::kHeadshot);
    gm->reloading = hiddenBanner(scene, "Reloading", canvas, "RELOADING");
    hudlayout::place(*gm->reloading, hudlayout::kReloading);
    gm->killFlare = uiObject(scene, "KillFlare", canvas, kFullScreen);
    gm->killFlare->addComponent<Image>()->colour = Colour::red().withAlpha(0.3f);
    gm->killFlare->setActive(false);
    gm->_playerSpawnpointForMap1 = maps[0].playerSpawns;
    gm->_enemySpawnpointForMap1 = maps[0].enemySpawns;
    gm->_friendSpawnpointForMap1 = maps[0].friendSpawns;
    gm->_playerSpawnpointForMap2 = maps[1].playerSpawns;
    gm->_enemySpawnpointForMap2 = maps[1].enemySpawns;
    gm->_friendSpawnpointForMap2 = maps[1].friendSpawns;
    gm->_playerSpawnpointForMap3 = maps[2].playerSpawns;
    gm->_enemySpawnpointForMap3 = maps[2].enemySpawns;
    gm->_friendSpawnpointForMap3 = maps[2].friendSpawns;
    gm->map1 = maps[0].root;
    gm->map2 = maps[1].root;
    gm->map3 = maps[2].root;
    gm->deathAnimation1 = maps[0].deathCamera;
    gm->deathAnimation2 = maps[1].deathCamera;
    gm->deathAnimation3 = maps[2].deathCamera;
    gm->startingCutScen1 = maps[0].cutScene;
    gm->startingCutScen2 = maps[1].cutScene;
    gm->startingCutScen3 = maps[2].cutScene;
    gm->daySkybox = kDaySky;
    gm->nightSkybox = kNightSky;
}

void buildKillEffects(Scene& scene, Transform* canvas) {
    auto* effects = scene.createObject("KillEffects")->addComponent<killEffects>();
    for (const char* label : {"NICE SHOT", "GREAT", "AWESOME"}) {
        SceneObject* banner = hiddenBanner(scene, std::string("KillText ") + label, canvas, label);
        hudlayout::place(*banner, hudlayout::killText(effects->killText.size()));
        effects->killText.emplace_back(banner);
    }
    SceneObject* doubleKill = hiddenBanner(scene, "DoubleKill", canvas, "DOUBLE KILL");
    hudlayout::place(*doubleKill, hudlayout::kDoubleKill);
    SceneObject* tripleKill = hiddenBanner(scene, "TripleKill", canvas, "TRIPLE KILL");
    hudlayout::place(*tripleKill, hudlayout::kTripleKill);
    effects->DoubleEffect = {Ref<SceneObject>(doubleKill), Ref<SceneObject>(tripleKill)};
    effects->appricationObject = hiddenBanner(scene, "Apprication", canvas, "");
    hudlayout::place(*effects->appricationObject, hudlayout::kApprication);
}

// A text of the score board, hanging from the top edge of the screen.
Text* boardText(Scene& scene, const char* name, Transform* board, const std::string& initial, Vec2 at, Vec2 size) {
    Text* t = text(scene, name, board, initial, at);
    auto* rect = t->object().getComponent<RectTransform>();
    rect->anchorMin = hudlayout::kTopMiddle;
    rect->anchorMax = hudlayout::kTopMiddle;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(at);
    return t;
}

// Kills and score of each side either side of the clock, the side names
// under them and the objective line under the clock; narrow enough to leave
// the corners to the weapons button and the pause and auto-fire buttons on a 4:3 screen.
void buildScoreBoard(Scene& scene, SpawnManager& m, SceneObject& board) {
    Transform* b = &board.transform();
    constexpr Vec2 kNumber{140, 50};
    constexpr Vec2 kLine{300, 40};
    constexpr float kNumbersY = -45;
    constexpr float kNamesY = -100;
    boardText(scene, "TeamALabel", b, "YOUR TEAM", {-380, kNamesY}, kLine)->colour = kFriendColour;
    boardText(scene, "TeamBLabel", b, "ENEMY TEAM", {380, kNamesY}, kLine)->colour = kEnemyColour;
    m.PlayerKillsText = boardText(scene, "PlayerKills", b, "0", {-460, kNumbersY}, kNumber);
    m.PlayerScoreText = boardText(scene, "PlayerScore", b, "0", {-300, kNumbersY}, kNumber);
    m.EnemiesKillsText = boardText(scene, "EnemiesKills", b, "0", {300, kNumbersY}, kNumber);
    m.EnemiesScoreText = boardText(scene, "EnemiesScore", b, "0", {460, kNumbersY}, kNumber);
    m.TimerText = boardText(scene, "Clock", b, "", {0, kNumbersY}, {200, 50});
    m.objectiveTxt = boardText(scene, "Objective", b, "", {0, kNamesY}, kLine);
}

void buildResultPanel(Scene& scene, SpawnManager& m, Transform* canvas, int teamA, int teamB) {
    SceneObject* result = panel(scene, kResultPanelName, canvas, 0.85f);
    result->addComponent<Animator>();
    // The panel's show clip plays whenever the panel is shown, on either
    // outcome, and fills the personal result lines as it ends; the manager
    // answers from its own object, so a relay on the panel passes it on.
    AnimationClip show(kResultShowClip, kResultShowSeconds);
    show.events.push_back({kResultShowSeconds, "CompletePanelShow"});
    auto* clips = result->addComponent<ClipPlayer>();
    clips->addClip(std::move(show));
    clips->defaultClip = kResultShowClip;
    auto* relay = result->addComponent<MessageRelay>();
    relay->target = &m.object();
    relay->relay("CompletePanelShow");
    Transform* r = &result->transform();
    m.GameCompletePanel = result;
    m.ResultText = text(scene, "ResultText", r, "", {0, 470});
    m.victoryPanel = hiddenBanner(scene, "VictoryPanel", r, "");
    m.DefeatPanel = hiddenBanner(scene, "DefeatPanel", r, "");
    m.VictoryIMG = hiddenBanner(scene, "VictoryIMG", r, "");
    m.DefeatIMG = hiddenBanner(scene, "DefeatIMG", r, "");
    for (int i = 0; i < teamA; ++i)
        m.BattleCompleteTeamA_Data.emplace_back(
            resultRow(scene, "TeamARow" + std::to_string(i), r, {-450, 300 - 70 * static_cast<float>(i)}));
    for (int i = 0; i < teamB; ++i)
        m.BattleCompleteTeamB_Data.emplace_back(
            resultRow(scene, "TeamBRow" + std::to_string(i), r, {450, 300 - 70 * static_cast<float>(i)}));
    m.CompletePlayerScoreText = text(scene, "TeamATotal", r, "0", {-450, -120});
    m.CompleteEnemyScoreText = text(scene, "TeamBTotal", r, "0", {450, -120});
    m._playerName = text(scene, "PlayerName", r, "", {0, -200});
    m._enemyKills = text(scene, "EnemyKills", r, "", {0, -250});
    m._TotalDeaths = text(scene, "TotalDeaths", r, "", {0, -300});
    m._ObjectiveBouns = text(scene, "ObjectiveBonus", r, "", {0, -350});
    m._TotalReward = text(scene, "TotalReward", r, "", {0, -400});
    button(scene, "HomeButton", r, m, "Home", {-360, -480}, "HOME");
    button(scene, "RestartButton", r, m, "Restart", {0, -480}, "RESTART");
    button(scene, "ShareButton", r, m, "NativeShareBtn", {360, -480}, "SHARE");
    m.VictoryPopUP = hiddenBanner(scene, "VictoryPopUP", canvas, "MATCH OVER");
    hudlayout::place(*m.VictoryPopUP, hudlayout::kAnnouncement, hudlayout::kAnnouncementSize);
}

void buildHud(Scene& scene, SpawnManager& m, SceneObject& player, const BotTable& table,
              const std::vector<MapParts>& maps) {
    SceneObject* canvasObject = scene.createObject(kCanvasName);
    canvasObject->addComponent<Canvas>()->sortingOrder = 2;
    Transform* c = &canvasObject->transform();

    SceneObject* board = uiObject(scene, "ScoreBoard", c, kFullScreen);
    stretchOverParent(*board);
    buildScoreBoard(scene, m, *board);
    SceneObject* pauseButton = uiObject(scene, "PauseControls", c, {0, 0});
    stretchOverParent(*pauseButton);
    Button* pauseClick =
        button(scene, "PauseButton", &pauseButton->transform(), m, "OnPauseClick", kPauseButtonPosition, "II");
    holdToTopRight(*pauseClick->object().getComponent<RectTransform>(), kPauseButtonPosition);
    pauseClick->object().getComponent<RectTransform>()->sizeDelta = hudlayout::kPauseButtonSize;
    m.PlayerCanvas.emplace_back(board);
    m.PlayerCanvas.emplace_back(pauseButton);
    if (Transform* rigHud = player.transform().find(playerrig::kHudName))
        m.PlayerCanvas.emplace_back(&rigHud->object());

    // The clock runs on its own object, so hiding the HUD never holds it.
    scene.createObject("MatchClock", c)->addComponent<Timer>();

    SceneObject* countDown = panel(scene, kCountDownPanelName, c, 0.3f);
    m.CountDownPannel = countDown;
    m.CountDownHeadingText = text(scene, "Heading", &countDown->transform(), "Match Starting...", {0, 120});
    m.countDownText = text(scene, "Number", &countDown->transform(), "", {0, 0});

    // Entries stack downwards from the top of their panel, newest first.
    SceneObject* feed = uiObject(scene, kKillFeedPanelName, c, hudlayout::kKillFeedSize);
    feed->addComponent<killfeed::StackedEntries>()->spacing = kFeedLineHeight;
    auto* feedRect = feed->getComponent<RectTransform>();
    holdToTopRight(*feedRect, kKillFeedPosition);
    feedRect->pivot = {1, 1};
    m.KillfeedPanel = &feed->transform();
    m.KillfeedPrefab = killFeedLine();
    SceneObject* local = uiObject(scene, kLocalKillPanelName, c, hudlayout::kLocalKillsSize);
    local->addComponent<killfeed::StackedEntries>()->spacing = kFeedLineHeight;
    local->getComponent<RectTransform>()->setAnchoredPosition(hudlayout::kLocalKills);
    m.LocalKillPanel = &local->transform();
    m.LocalKillPrefab = localKillLine();
    SceneObject* single = uiObject(scene, "LocalKillIndividual", c, {600, 60});
    auto* individual = single->addComponent<killfeed::LocalKillIndividual>();
    SceneObject* singleText = uiObject(scene, "Text", &single->transform(), {600, 60});
    individual->text = singleText->addComponent<Text>();
    singleText->setActive(false);
    m.LocalKillIndividual = individual;
    auto* hub = scene.createObject("KillFeed")->addComponent<killfeed::KillFeedHub>();
    hub->weaponNames = table.weaponNames();

    SceneObject* pause = panel(scene, kPausePanelName, c, 0.6f);
    m.PausePanel = pause;
    button(scene, "ResumeButton", &pause->transform(), m, "Resume", {0, 60}, "RESUME");
    button(scene, "HomeButton", &pause->transform(), m, "Home", {0, -60}, "HOME");
    buildGameManager(scene, maps, c, player, *levelbuilders::sensitivitySlider(scene, &pause->transform()));

    buildResultPanel(scene, m, c, table.playerInTeamA, table.playerInTeamB);

    SceneObject* loading = panel(scene, "LoadingScreen", c, 1.0f);
    auto* bar = loading->addComponent<Loading>();
    bar->loadingBar = uiObject(scene, "LoadingBar", &loading->transform(), {800, 40})->addComponent<Slider>();
    m.loading = loading;

    buildKillEffects(scene, c);
}

// Ammunition for the gun in hand beside the player's spawn row (a few steps
// from every player spawn point, filling again after a while), grenades, and
// in the middle of the yard a heavy weapon: launchers and grenades in the
// grenade match, guns in the deathmatch.
void placePickups(Scene& scene, int index, Yards yards, const combatprops::AmmoSupply& ammo) {
    const Vec3 c{kMapSpacing * static_cast<float>(index), 0, 0};
    const std::string n = std::to_string(index + 1);
    const bool grenades = yards == Yards::GrenadeMatch;
    combatprops::placeAmmoSpot(scene, "AmmoSpotWest" + n, c + Vec3{-10, 0, -20}, ammo);
    combatprops::placeAmmoSpot(scene, "AmmoSpotEast" + n, c + Vec3{10, 0, -20}, ammo);
    combatprops::placeGrenadePickup(scene, ("GrenadeCrate" + n).c_str(), c + Vec3{0, 0, -18});
    if (grenades) combatprops::placeGrenadePickup(scene, ("MidGrenadeCrate" + n).c_str(), c + Vec3{4, 0, 4});
    // Pickup layers: 24 the shotgun, 25 the rocket launcher, 26 the machine gun.
    combatprops::placeWeaponPickup(scene, ("HeavyWeapon" + n).c_str(), grenades ? 25 : 26, c + Vec3{-4, 0, -4});
    combatprops::placeWeaponPickup(scene, ("Shotgun" + n).c_str(), 24, c + Vec3{16, 0, 0});
}

}  // namespace

void build(Scene& scene, Yards yards) {
    const BotTable table = readBotTable();
    std::vector<MapParts> maps;
    for (int i = 0; i < kMapCount; ++i) maps.push_back(buildMap(scene, i, yards));

    SceneObject* player = playerrig::placePlayerRig(maps[0].playerSpawns.front()->position());
    player->addComponent<KillNotificationCallBack>();
    combatprops::placeProjectileLauncher(scene, *player);
    const combatprops::AmmoSupply ammo = combatprops::ammoSupply();
    for (int i = 0; i < kMapCount; ++i) placePickups(scene, i, yards, ammo);

    auto* m = scene.createObject("SpawnManager")->addComponent<SpawnManager>();
    m->FpsPlayer = player;
    m->AIPrefabFriend = {teamBot(enemyai::EnemyTemplates::friendlyBot(), false)};
    m->AIPrefabEnemy = {teamBot(enemyai::EnemyTemplates::enemyBot(), true)};
    m->PlayerSpawningPos.resize(kSpawnsPerSide);
    m->spawnPositionsEnemy.resize(kSpawnsPerSide);
    m->spawnPositionsFriend.resize(kSpawnsPerSide);
    // A spawn point is taken while any character's walking capsule is near it.
    m->detectPosition = LayerMask::layer(enemyai::EnemyLayers::kMover);
    m->botWeapons = table.weapons;
    selectedguns* guns = player->getComponentInChildren<selectedguns>(true);
    if (!guns) guns = scene.createObject("SelectedGuns")->addComponent<selectedguns>();
    m->_SelectedGuns = guns;
    SceneObject* music = scene.createObject("BgMusic");
    auto* source = music->addComponent<AudioSource>();
    source->clip = AudioClip("match music", 120.0f);
    source->setLoop(true);
    m->BgMusice = source;

    buildHud(scene, *m, *player, table, maps);
}

}  // namespace matchscene
