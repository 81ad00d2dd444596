/*
 * Lays out a straight test corridor along +Z from solid boxes, then adds the ladder, the player,
 * the pause and HUD objects and the pickups. The positions shared with tests come from the header,
 * and the sizes that only matter here are constants below. The player has to be placed before the
 * game manager and the projectile launcher, since both are given the player object.
 */
#include "scenes/trainingground.h"

#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/gamemanager.h"
#include "game/player/camerarotate.h"
#include "game/player/ladder.h"
#include "game/player/playerrotate.h"
#include "scenes/combatprops.h"
#include "scenes/hudlayout.h"
#include "scenes/levelbuilders.h"
#include "scenes/looks.h"
#include "scenes/playerrig.h"
#include "scenes/sceneprops.h"

using namespace engine;
using namespace trainingground;
using levelbuilders::solid;
using levelbuilders::uiObject;

namespace {

constexpr float kHalfWidth = 2.5f;
constexpr float kWallHeight = 8.0f;
constexpr float kBackZ = -3.0f;
constexpr float kPitEndZ = 42.0f;
// One below the pit floor at -50, which makes that floor a slab 1 thick. It has to stay below
// kPitFloorY, or the slab turns inside out.
constexpr float kBedrockY = -51.0f;
// The ladder line stands this far out from the wall: just beyond the body's radius.
constexpr float kLadderStandOff = 0.55f;
// The ladder volume reaches a little above the ledge, so the climber leaves it
// with feet above the ledge and steps on.
constexpr float kLadderReachAboveLedge = 0.3f;
constexpr float kLadderVolumeDepth = 1.0f;
constexpr float kLadderVolumeWidth = 1.2f;
constexpr float kLadderRailGap = 0.8f;
constexpr float kLadderRailDepth = 0.08f;
constexpr float kLadderRungSpacing = 0.35f;

void buildCorridor(Scene& scene) {
    Transform* level = &scene.createObject("Level")->transform();
    const float wallTop = kWallHeight;
    // The floor runs as deep as the pit, so the pit has a wall on the spawn side.
    solid(scene, "Floor", {-kHalfWidth, kBedrockY, kBackZ}, {kHalfWidth, 0, kLedgeEndZ}, level, "Concrete");
    solid(scene, "PitFloor", {-kHalfWidth, kBedrockY, kLedgeEndZ}, {kHalfWidth, kPitFloorY, kPitEndZ}, level, "Sand");
    // The side walls run from bedrock to the top and 1 past both ends, z -4 to 43, so they close
    // the corners with the back and end walls.
    solid(scene, "WallLeft", {-kHalfWidth - 1, kBedrockY, kBackZ - 1}, {-kHalfWidth, wallTop, kPitEndZ + 1}, level,
          "Brick");
    solid(scene, "WallRight", {kHalfWidth, kBedrockY, kBackZ - 1}, {kHalfWidth + 1, wallTop, kPitEndZ + 1}, level,
          "Brick");
    solid(scene, "WallBack", {-kHalfWidth, 0, kBackZ - 1}, {kHalfWidth, wallTop, kBackZ}, level, "Brick");
    // Goes down to bedrock because the open pit lies in front of it; the back wall can start at 0,
    // as the floor's block fills everything below.
    solid(scene, "WallEnd", {-kHalfWidth, kBedrockY, kPitEndZ}, {kHalfWidth, wallTop, kPitEndZ + 1}, level, "Brick");

    solid(scene, "Step", {-kHalfWidth, 0, kStepStartZ}, {kHalfWidth, kStepHeight, kStepStartZ + 1}, level, "Wood");
    // Solid from 1.4 up to the wall top at 8, so the only way past is underneath.
    solid(scene, "LowCeiling", {-kHalfWidth, kLowCeilingHeight, kLowCeilingStartZ},
          {kHalfWidth, wallTop, kLowCeilingEndZ}, level, "Concrete");
    // The front face at z 22 is the wall the ladder stands on. The far end is flush with the
    // floor's end at 32, so a step off drops straight from 4 to -50.
    solid(scene, "Ledge", {-kHalfWidth, 0, kLadderWallZ}, {kHalfWidth, kLedgeHeight, kLedgeEndZ}, level, "Concrete");
}

// On the ledge's face, facing back down the corridor; the climber faces the wall.
void buildLadder(Scene& scene) {
    const float top = kLedgeHeight + kLadderReachAboveLedge;
    SceneObject* ladder = scene.createObject("Ladder");
    // Centres the volume so that it stands on the floor and touches the wall: with a top of 4.3
    // the centre is at y 2.15, z 21.5, and the box fills y 0 to 4.3 and z 21 to 22.
    ladder->transform().setPosition({0, top * 0.5f, kLadderWallZ - kLadderVolumeDepth * 0.5f});
    ladder->transform().setRotation(Quat::euler(0, 180, 0));
    auto* volume = ladder->addComponent<BoxCollider>();
    volume->setSize({kLadderVolumeWidth, top, kLadderVolumeDepth});
    volume->setTrigger(true);

    const float lineZ = kLadderWallZ - kLadderStandOff;
    SceneObject* bottom = scene.createObject("LadderBottom", &ladder->transform());
    // The two marks are set in world space, so the ladder's half turn does not matter to them.
    // They stand at z 21.45, inside the volume, at y 0 and 4.3.
    bottom->transform().setPosition({0, 0, lineZ});
    SceneObject* topMark = scene.createObject("LadderTop", &ladder->transform());
    topMark->transform().setPosition({0, top, lineZ});

    // Two rails and a rung every foot or so up the wall, drawn only: the
    // volume is what the climber feels.
    for (float x : {-kLadderRailGap * 0.5f, kLadderRailGap * 0.5f}) {
        SceneObject* rail = scene.createObject("LadderRail", &ladder->transform());
        // Local +Z points back at the spawn after the half turn, so the local -0.42 lies towards
        // the wall: z 21.92, which is 0.08 out from it. Without the turn the rails would stand at
        // the volume's far side, at 21.08.
        rail->transform().setLocalPosition({x, 0, kLadderRailDepth - kLadderVolumeDepth * 0.5f});
        looks::shape(*rail, ShapeKind::Box, {kLadderRailDepth, top, kLadderRailDepth}, Colour::white(), "Metal");
    }
    for (float y = kLadderRungSpacing; y < top; y += kLadderRungSpacing) {
        SceneObject* rung = scene.createObject("LadderRung", &ladder->transform());
        // Heights count from the floor but the ladder's origin is at mid-height, hence the
        // subtraction. With a top of 4.3 there are 12 rungs, from 0.35 (local -1.8) to 4.2 (local
        // 2.05).
        rung->transform().setLocalPosition({0, y - top * 0.5f, kLadderRailDepth - kLadderVolumeDepth * 0.5f});
        looks::shape(*rung, ShapeKind::Box, {kLadderRailGap, kLadderRailDepth * 0.6f, kLadderRailDepth * 0.6f},
                     Colour::white(), "Metal");
    }

    auto* l = ladder->addComponent<Ladder>();
    l->ladderBottom = &bottom->transform();
    l->ladderTop = &topMark->transform();
}

void buildGameManager(Scene& scene, SceneObject& player) {
    SceneObject* canvas = scene.createObject("GameplayCanvas");
    canvas->addComponent<Canvas>()->sortingOrder = 2;

    SceneObject* pause = uiObject(scene, "PausePanel", &canvas->transform(), {1920, 1080});
    pause->addComponent<Image>()->colour = Colour::black().withAlpha(0.6f);
    Slider* slider = levelbuilders::sensitivitySlider(scene, &pause->transform());
    // Hidden only after the slider has been put on it; the pause button goes on the canvas
    // instead, so it does not vanish with the panel.
    pause->setActive(false);

    SceneObject* headshot = uiObject(scene, "Headshot", &canvas->transform(), {600, 120});
    headshot->addComponent<Text>()->text = "HEADSHOT";
    headshot->setActive(false);
    hudlayout::place(*headshot, hudlayout::kHeadshot);
    SceneObject* reloading = uiObject(scene, "Reloading", &canvas->transform(), {400, 80});
    reloading->addComponent<Text>()->text = "RELOADING";
    reloading->setActive(false);
    hudlayout::place(*reloading, hudlayout::kReloading);
    SceneObject* flare = uiObject(scene, "KillFlare", &canvas->transform(), {1920, 1080});
    flare->addComponent<Image>()->colour = Colour::red().withAlpha(0.3f);
    flare->setActive(false);

    auto* gm = scene.createObject("GameManager")->addComponent<GameManager>();
    gm->pausePanel = pause;
    gm->cameraSensitivitySlider = slider;
    gm->headshot = headshot;
    gm->reloading = reloading;
    gm->killFlare = flare;
    gm->playerRotateManager = player.getComponent<PlayerRotate>();
    gm->cameraManager = player.getComponentInChildren<CameraRotate>();
    // A rig without a HUD child leaves `playerUI` at its default.
    if (Transform* hud = player.transform().find(playerrig::kHudName)) gm->playerUI = &hud->object();
    levelbuilders::pauseButton(scene, &canvas->transform(), *gm, "GamePause");
}

}  // namespace

void buildTrainingGround(Scene& scene) {
    buildCorridor(scene);
    buildLadder(scene);
    SceneObject* player = playerrig::placePlayerRig(kSpawn);
    buildGameManager(scene, *player);
    sceneprops::addPickupSound(scene);
    combatprops::placeProjectileLauncher(scene, *player);
    // Along the walls, beside the walking line, so the course can be run past them.
    combatprops::placeAmmoPickup(scene, "PistolAmmo", 1, 24, {1.9f, 0, 2.5f});
    combatprops::placeGrenadePickup(scene, "GrenadeCrate", {-1.9f, 0, 2.5f});
    combatprops::placeWeaponPickup(scene, "ShotgunPickup", 24, {-1.9f, 0, 4.5f});
    combatprops::placeWeaponPickup(scene, "MachineGunPickup", 26, {1.9f, 0, 4.5f});
    // At z 9 this lies on flat floor between the step, which ends at 7, and the low ceiling, which
    // starts at 12; the other pickups all lie before the step at 6.
    combatprops::placeWeaponPickup(scene, "RocketLauncherPickup", 25, {1.9f, 0, 9});
}
