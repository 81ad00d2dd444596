#include "scenes/matchscene.h"

#include <algorithm>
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
#include "engine/visual/environment.h"
#include "engine/visual/shape.h"
#include "game/campaign/killeffects.h"
#include "game/campaign/scorecountingscript.h"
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
#include "scenes/maplayout.h"
#include "scenes/menuwidgets.h"
#include "scenes/playerrig.h"
#include "scenes/sceneprops.h"
#include "scenes/soundtable.h"

using namespace engine;
using levelbuilders::hiddenBanner;
using levelbuilders::marker;
using levelbuilders::solid;
using levelbuilders::uiObject;

namespace matchscene {

namespace {

constexpr const char* kResultShowClip = "Show";
// Serves as both the clip's length and the time of its event, so the event stays on the clip's
// last moment if the length is changed.
constexpr float kResultShowSeconds = 0.5f;
constexpr float kWallHeight = 5.0f;
// Walls grow outwards from the yard's half size, so their inner faces stay at exactly 30 units
// from the centre whatever the thickness.
constexpr float kWallThickness = 1.0f;
constexpr float kFloorThickness = 1.0f;
// Sizes both rows of x values, the loop in buildMap and the position lists in build. Raising it
// without adding x values would leave zeros at the end of the rows and stack the extra points at
// the yard's middle line.
constexpr int kSpawnsPerSide = 4;
// The guarded placement keeps 10 units around a spawn point clear, so the
// points of one side stand more than that apart.
constexpr float kSpawnRowX[kSpawnsPerSide] = {-18.0f, -6.0f, 6.0f, 18.0f};
// The friends' and enemies' rows mirror each other at 24 units from the centre, 6 inside the walls
// at 30. The player's row lies 3 units behind the friends', nearer the south wall.
constexpr float kFriendSpawnZ = -24.0f;
constexpr float kEnemySpawnZ = 24.0f;
constexpr float kPlayerSpawnZ = -27.0f;
constexpr float kPlayerRowX[kSpawnsPerSide] = {-12.0f, -4.0f, 4.0f, 12.0f};
// Both camera offsets lie outside the walls, whose outer faces are 31 units from the centre, so
// the height matters: from 18 up and 34 back, the line to the yard's centre passes the wall at a
// height of about 16, well over its 5 units.
constexpr Vec3 kDeathCameraOffset{0, 18, -34};
constexpr Vec3 kCutSceneOffset{0, 12, 40};
constexpr Vec2 kFullScreen{1920, 1080};
// The weapon a bot's kill-feed line shows: the bots' standard gun.
constexpr int kBotFeedWeapon = 4;  // "SMG"

// The grenade match turns each yard a quarter about its centre, drawn in a little.
constexpr float kGrenadeYardSpread = 0.8f;
// Each yard has its own ground; walls and cover are the same everywhere.
constexpr const char* kGround[kMapCount] = {"grass", "sand", "concrete"};
constexpr const char* kWallLook = "concrete";
constexpr Colour kFriendColour{0.1f, 0.4f, 1.0f, 1.0f};
constexpr Colour kEnemyColour{1.0f, 0.15f, 0.1f, 1.0f};
constexpr Vec3 kSpawnMarkSize{1.6f, 0.05f, 1.6f};
// Used as the height of a feed line and as the spacing of the stacks that hold the lines, so both
// change together.
constexpr float kFeedLineHeight = 44.0f;
constexpr const char* kDaySky = "day sky";
constexpr const char* kNightSky = "night sky";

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

// Handles into one finished yard. buildMap fills each spawn list with kSpawnsPerSide entries,
// ordered by rising x, and build uses the first player spawn without checking for an empty list.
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
    // Turned only after it has been placed, because the direction to the target depends on where
    // the camera stands.
    o->transform().lookAt(lookAt);
    o->addComponent<Camera>();
    // Starts switched off so that it doesn't compete with the player's view; the GameManager
    // receives the object to switch.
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
    maplayout::Layout layout = maplayout::read(maplayout::kYards[index]);
    if (yards == Yards::GrenadeMatch) layout = maplayout::quarterTurned(layout, kGrenadeYardSpread);
    maplayout::place(scene, layout, c, parent);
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
        auto* ai = root.addComponent<TdmAI>();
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
    // With both anchors on one point the rectangle keeps its own size and follows the corner when
    // the screen's shape changes.
    rect.anchorMin = {1, 1};
    rect.anchorMax = {1, 1};
    rect.setAnchoredPosition(at);
}

// Makes `o` cover its parent whatever the screen's aspect.
void stretchOverParent(SceneObject& o) {
    auto* rect = o.getComponent<RectTransform>();
    // Anchors on opposite corners make sizeDelta the difference from the parent's size, so zero
    // means an exact fit. The object must already have a RectTransform, since the lookup above is
    // not checked.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
}

// Returns the component rather than the object, so callers can store it in a manager's field,
// colour it, or reach the rectangle through object() to resize it.
Text* text(Scene& scene, const std::string& name, Transform* parent, const std::string& initial, Vec2 at = {}) {
    SceneObject* o = uiObject(scene, name, parent, {360, 70});
    o->getComponent<RectTransform>()->setAnchoredPosition(at);
    Text* t = o->addComponent<Text>();
    t->text = initial;
    return t;
}

// Comes back switched off, and callers go on adding children to it while it is hidden. Alpha
// decides how much of the match shows through: 0.3 for the count-down, 1 for the loading screen.
SceneObject* panel(Scene& scene, const char* name, Transform* parent, float alpha) {
    SceneObject* p = uiObject(scene, name, parent, kFullScreen);
    p->addComponent<Image>()->colour = Colour::black().withAlpha(alpha);
    p->setActive(false);
    return p;
}

// The operation is passed as text and looked up on the target, so the compiler can't catch a
// misspelling; renaming a handler means changing the string here too.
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

// Used inside template builders, so it creates the rectangle itself instead of going through
// uiObject, which needs a scene.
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

GameManager* buildGameManager(Scene& scene, const std::vector<MapParts>& maps, Transform* canvas, SceneObject& player) {
    auto* gm = scene.createObject("GameManager")->addComponent<GameManager>();
    gm->playerRotateManager = player.getComponent<PlayerRotate>();
    gm->cameraManager = player.getComponentInChildren<CameraRotate>();
    gm->headshot = hiddenBanner(scene, "Headshot", canvas, "HEADSHOT");
    hudlayout::place(*gm->headshot, hudlayout::kHeadshot);
    gm->reloading = hiddenBanner(scene, "Reloading", canvas, "RELOADING");
    hudlayout::place(*gm->reloading, hudlayout::kReloading);
    gm->killFlare = uiObject(scene, "KillFlare", canvas, kFullScreen);
    gm->killFlare->addComponent<Image>()->colour = Colour::red().withAlpha(0.3f);
    gm->killFlare->setActive(false);
    gm->playerSpawnsMap1 = maps[0].playerSpawns;
    gm->enemySpawnsMap1 = maps[0].enemySpawns;
    gm->friendSpawnsMap1 = maps[0].friendSpawns;
    gm->playerSpawnsMap2 = maps[1].playerSpawns;
    gm->enemySpawnsMap2 = maps[1].enemySpawns;
    gm->friendSpawnsMap2 = maps[1].friendSpawns;
    gm->playerSpawnsMap3 = maps[2].playerSpawns;
    gm->enemySpawnsMap3 = maps[2].enemySpawns;
    gm->friendSpawnsMap3 = maps[2].friendSpawns;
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
    return gm;
}

void buildKillEffects(Scene& scene, Transform* canvas) {
    auto* effects = scene.createObject("KillEffects")->addComponent<KillEffects>();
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
    effects->hitConfirmationObject = hiddenBanner(scene, "Apprication", canvas, "");
    hudlayout::place(*effects->hitConfirmationObject, hudlayout::kApprication);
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
    // Above the result panel's "MATCH OVER" line, which shows with the HUD for a second.
    constexpr Vec2 kNumber{140, 44};
    constexpr Vec2 kLine{300, 36};
    constexpr float kNumbersY = -40;
    constexpr float kNamesY = -85;
    boardText(scene, "TeamALabel", b, "YOUR TEAM", {-380, kNamesY}, kLine)->colour = kFriendColour;
    boardText(scene, "TeamBLabel", b, "ENEMY TEAM", {380, kNamesY}, kLine)->colour = kEnemyColour;
    m.PlayerKillsText = boardText(scene, "PlayerKills", b, "0", {-460, kNumbersY}, kNumber);
    m.PlayerScoreText = boardText(scene, "PlayerScore", b, "0", {-300, kNumbersY}, kNumber);
    m.EnemiesKillsText = boardText(scene, "EnemiesKills", b, "0", {300, kNumbersY}, kNumber);
    m.EnemiesScoreText = boardText(scene, "EnemiesScore", b, "0", {460, kNumbersY}, kNumber);
    m.TimerText = boardText(scene, "Clock", b, "", {0, kNumbersY}, {200, kNumber.y});
    m.objectiveTxt = boardText(scene, "Objective", b, "", {0, kNamesY}, kLine);
}

// The result panel, in its kPanelContentSize box: the outcome and the
// "MATCH OVER" line, a table per team (team A left, team B right) with its
// column headings and its kill total, the player's own lines, the buttons.
constexpr int kResultTitleFontSize = 64;
constexpr int kResultFontSize = 30;
constexpr float kOutcomeY = 405;
constexpr float kMatchOverY = 340;
constexpr float kTeamTitleY = 290;
constexpr float kColumnHeadingY = 245;
// The rows share the space between the headings and the totals, 50 apart at most.
constexpr float kRowsTop = 200;
constexpr float kRowsBottom = -20;
constexpr float kRowSpacing = 50;
constexpr float kRowHeight = 40;
constexpr float kTableX = 400;  // each table's middle, left and right of the panel's
constexpr float kTotalsY = -75;
constexpr float kPersonalTop = -130;
constexpr float kPersonalSpacing = 40;
constexpr float kPersonalHeadingX = -170;
constexpr float kPersonalNumberX = 170;
constexpr float kResultButtonsY = -395;
constexpr float kResultButtonSpacing = 380;
constexpr Vec2 kResultButtonSize{320, 100};
// The personal lines are filled by the panel's show clip (0.5 s): the count-up starts after it.
constexpr float kCountUpDelay = 1.0f;

// A table's columns, as x inside a row centred on the table: children 0 flag,
// 1 name, 2 kills, 3 deaths, 4 score.
struct Column {
    const char* part;
    const char* heading;
    float x;
    float width;
};
constexpr float kFlagX = -345;
constexpr Vec2 kFlagSize{60, 36};
constexpr Column kColumns[] = {{"Name", "PLAYER", -175, 250},
                               {"Kills", "KILLS", 25, 120},
                               {"Deaths", "DEATHS", 160, 130},
                               {"Score", "SCORE", 305, 110}};

Text* resultText(Scene& scene, const std::string& name, Transform* parent, Vec2 at, Vec2 size,
                 const std::string& initial = "", int fontSize = kResultFontSize) {
    return menuwidgets::label(scene, name, parent, menuwidgets::at(0.5f, 0.5f, at.x, at.y, size.x, size.y), initial,
                              fontSize);
}

Text* heading(Scene& scene, const std::string& name, Transform* parent, Vec2 at, Vec2 size, const std::string& label) {
    Text* t = resultText(scene, name, parent, at, size, label);
    t->colour = levelbuilders::kResultHeadingColour;
    return t;
}

// A number that counts up in real time when the panel shows: the panel freezes the game.
Text* countedNumber(Text* t) {
    auto* count = t->object().addComponent<ScoreCountingScript>();
    count->startDelay = kCountUpDelay;
    count->unscaledTime = true;
    return t;
}

SceneObject* resultRow(Scene& scene, const std::string& name, Transform* parent, Vec2 at) {
    SceneObject* row = menuwidgets::box(scene, name, parent, menuwidgets::at(0.5f, 0.5f, at.x, at.y, 760, kRowHeight));
    menuwidgets::box(scene, "Flag", &row->transform(), menuwidgets::at(0.5f, 0.5f, kFlagX, 0, kFlagSize.x, kFlagSize.y))
        ->addComponent<Image>();
    for (const Column& col : kColumns)
        resultText(scene, col.part, &row->transform(), {col.x, 0}, {col.width, kRowHeight});
    return row;
}

// One team's side of the panel: its title, column headings, rows and kill total.
std::vector<Ref<SceneObject>> teamTable(Scene& scene, Transform* c, const char* team, const char* title,
                                        Colour titleColour, float x, int rows, float spacing, Ref<Text>& total) {
    resultText(scene, std::string(team) + "Title", c, {x, kTeamTitleY}, {760, 44}, title)->colour = titleColour;
    for (const Column& col : kColumns)
        heading(scene, std::string(team) + col.part + "Heading", c, {x + col.x, kColumnHeadingY}, {col.width, 40},
                col.heading);
    std::vector<Ref<SceneObject>> out;
    out.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        out.emplace_back(resultRow(scene, std::string(team) + "Row" + std::to_string(i), c,
                                   {x, kRowsTop - kRowHeight / 2 - spacing * static_cast<float>(i)}));
    heading(scene, std::string(team) + "TotalHeading", c, {x + kColumns[0].x, kTotalsY}, {kColumns[0].width, 44},
            "TEAM KILLS");
    total = countedNumber(
        resultText(scene, std::string(team) + "Total", c, {x + kColumns[1].x, kTotalsY}, {kColumns[1].width, 44}, "0"));
    return out;
}

void buildResultPanel(Scene& scene, SpawnManager& m, Transform* canvas, int teamA, int teamB) {
    const levelbuilders::OverlayPanel o =
        levelbuilders::overlayPanel(scene, kResultPanelName, canvas, levelbuilders::kResultPanelAlpha);
    SceneObject* result = o.panel;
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
    Transform* r = o.content;
    m.GameCompletePanel = result;
    m.ResultText = resultText(scene, "ResultText", r, {0, kOutcomeY}, {800, 80}, "", kResultTitleFontSize);
    m.victoryPanel = hiddenBanner(scene, "VictoryPanel", r, "");
    m.DefeatPanel = hiddenBanner(scene, "DefeatPanel", r, "");
    m.VictoryIMG = hiddenBanner(scene, "VictoryIMG", r, "");
    m.DefeatIMG = hiddenBanner(scene, "DefeatIMG", r, "");
    // Both tables' rows stand equally far apart, as far as the larger team leaves room for.
    const int rows = std::max(teamA, teamB);
    const float spacing =
        rows > 1 ? std::min(kRowSpacing, (kRowsTop - kRowsBottom - kRowHeight) / static_cast<float>(rows - 1))
                 : kRowSpacing;
    m.BattleCompleteTeamA_Data =
        teamTable(scene, r, "TeamA", "YOUR TEAM", kFriendColour, -kTableX, teamA, spacing, m.CompletePlayerScoreText);
    m.BattleCompleteTeamB_Data =
        teamTable(scene, r, "TeamB", "ENEMY TEAM", kEnemyColour, kTableX, teamB, spacing, m.CompleteEnemyScoreText);

    struct Line {
        const char* part;
        const char* heading;
        Ref<Text>& text;
        bool counted;
    };
    const Line lines[] = {{"PlayerName", "NAME", m.playerNameText, false},
                          {"EnemyKills", "ENEMIES KILLED", m.enemyKillsText, true},
                          {"TotalDeaths", "DEATHS", m.totalDeathsText, false},
                          {"ObjectiveBonus", "OBJECTIVE BONUS", m.objectiveBonusText, true},
                          {"TotalReward", "REWARD", m.totalRewardText, true}};
    float y = kPersonalTop;
    for (const Line& line : lines) {
        heading(scene, std::string(line.part) + "Heading", r, {kPersonalHeadingX, y}, {320, 36}, line.heading);
        Text* t = resultText(scene, line.part, r, {kPersonalNumberX, y}, {320, 36});
        line.text = line.counted ? countedNumber(t) : t;
        y -= kPersonalSpacing;
    }
    struct ButtonPlan {
        const char* name;
        const char* caption;
        const char* op;
    };
    float x = -kResultButtonSpacing;
    for (const ButtonPlan& b :
         {ButtonPlan{"HomeButton", "HOME", "Home"}, ButtonPlan{"RestartButton", "RESTART", "Restart"},
          ButtonPlan{"ShareButton", "SHARE", "NativeShareBtn"}}) {
        menuwidgets::button(scene, b.name, r,
                            menuwidgets::at(0.5f, 0.5f, x, kResultButtonsY, kResultButtonSize.x, kResultButtonSize.y),
                            b.caption, m, b.op);
        x += kResultButtonSpacing;
    }
    // Shown at time over, a second before the panel, and kept under the outcome.
    m.VictoryPopUP = hiddenBanner(scene, "VictoryPopUP", canvas, "MATCH OVER");
    auto* popUp = m.VictoryPopUP->getComponent<RectTransform>();
    popUp->sizeDelta = {600, 40};
    popUp->setAnchoredPosition({0, kMatchOverY});
}

// Over the whole HUD, taking every press: the way back into the match, a
// restart and the way home, and the look-sensitivity slider between them.
SceneObject* buildPausePanel(Scene& scene, SpawnManager& m, GameManager& gm, Transform* canvas) {
    const levelbuilders::OverlayPanel o = levelbuilders::overlayPanel(scene, kPausePanelName, canvas, 0.75f);
    Transform* c = o.content;
    resultText(scene, "Title", c, {0, 330}, {1000, 110}, "PAUSED", 80);
    menuwidgets::button(scene, "ResumeButton", c, menuwidgets::at(0.5f, 0.5f, 0, 60, 360, 110), "RESUME", m, "Resume");
    menuwidgets::button(scene, "RestartButton", c, menuwidgets::at(0.5f, 0.5f, -210, -320, 360, 110), "RESTART", m,
                        "Restart");
    menuwidgets::button(scene, "HomeButton", c, menuwidgets::at(0.5f, 0.5f, 210, -320, 360, 110), "HOME", m, "Home");
    gm.cameraSensitivitySlider = levelbuilders::sensitivitySlider(scene, c);
    m.PausePanel = o.panel;
    return o.panel;
}

// The loading screen has a canvas of its own over every other.
SceneObject* buildLoadingScreen(Scene& scene) {
    const levelbuilders::OverlayPanel o =
        levelbuilders::overlayPanel(scene, "LoadingScreen",
                                    levelbuilders::ownCanvas(scene, "LoadingCanvas",
                                                             levelbuilders::kLoadingSortingOrder),
                                    1.0f);
    resultText(scene, "Text", o.content, {0, 80}, {600, 90}, "LOADING...", 48);
    auto* bar = o.panel->addComponent<Loading>();
    bar->loadingBar = uiObject(scene, "LoadingBar", o.content, {1200, 40})->addComponent<Slider>();
    bar->loadingBar->object().getComponent<RectTransform>()->setAnchoredPosition({0, -40});
    // The bar shows the load; a finger cannot drag it.
    bar->loadingBar->interactable = false;
    return o.panel;
}

void buildHud(Scene& scene, SpawnManager& m, SceneObject& player, const BotTable& table,
              const std::vector<MapParts>& maps) {
    SceneObject* canvasObject = scene.createObject(kCanvasName);
    canvasObject->addComponent<Canvas>()->sortingOrder = 2;
    Transform* c = &canvasObject->transform();
    GameManager* gm = buildGameManager(scene, maps, c, player);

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
    m.CountDownPanel = countDown;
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

    buildKillEffects(scene, c);
    // The panels come last in the canvas, so they draw over the whole HUD.
    // Escape pauses through the gameplay manager, onto the same panel.
    gm->pausePanel = buildPausePanel(scene, m, *gm, c);
    buildResultPanel(scene, m, c, table.playerInTeamA, table.playerInTeamB);
    m.loading = buildLoadingScreen(scene);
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
    // The match manager gives it the chosen map's sky as it lays the map out.
    scene.createObject("Environment")->addComponent<Environment>();
    std::vector<MapParts> maps;
    maps.reserve(kMapCount);
    for (int i = 0; i < kMapCount; ++i) maps.push_back(buildMap(scene, i, yards));

    SceneObject* player = playerrig::placePlayerRig(maps[0].playerSpawns.front()->position());
    player->addComponent<KillNotificationCallback>();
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
    SelectedGuns* guns = player->getComponentInChildren<SelectedGuns>(true);
    if (!guns) guns = scene.createObject("SelectedGuns")->addComponent<SelectedGuns>();
    m->weaponsPanel = guns;
    SceneObject* music = scene.createObject("BgMusic");
    auto* source = music->addComponent<AudioSource>();
    source->clip = soundtable::clip("BgMusice");
    source->setLoop(true);
    m->BgMusic = source;

    buildHud(scene, *m, *player, table, maps);
    sceneprops::placeMatchProps(scene);
}

}  // namespace matchscene
