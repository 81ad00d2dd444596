/*
 * Fires two pistols in turn from one ammunition count. The base class's update() reaches
 * firingStep() each frame, which calls fire() while the control is held; fire() shoots only when
 * no clip is playing, so the running fire clip spaces the shots. The flag fireleft picks the
 * pistol and flips after a shot. Both fire() and the base update() ask for a refill, and reload()
 * decides whether one may start.
 */
#include "game/weapons/akimboshooter.h"

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/particleemitter.h"
#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "game/player/raycastfire.h"

using namespace engine;

namespace {
constexpr float kReloadShare = 0.5f;
}

const engine::FieldTable& AkimboShooter::publishedFields() {
    using C = AkimboShooter;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::hitScanFields()},
        FPS_FIELD(C, fireAudioSource1),
        FPS_FIELD(C, fireAudioSource2),
        FPS_FIELD(C, fireAnim1),
        FPS_FIELD(C, fireAnim2),
        FPS_FIELD(C, fireAnimSpeed),
        FPS_FIELD(C, reloadSound),
        FPS_FIELD(C, muzzle1),
        FPS_FIELD(C, muzzlesmoke1),
        FPS_FIELD(C, shellPos1),
        FPS_FIELD(C, muzzle2),
        FPS_FIELD(C, muzzlesmoke2),
        FPS_FIELD(C, shellPos2),
        FPS_FIELD(C, fireleft),
    });
    return table;
}

AkimboShooter::AkimboShooter() {
    operation("fire", [this](const Value&) { fire(); });
    operation("reload", [this](const Value&) { reload(); });
}

// Lowering the pair also takes the view back to the hip.
void AkimboShooter::goDown() {
    playClip(hideAnim);
    hipTargets();
}

void AkimboShooter::onEnable() {
    GunBase::onEnable();
    // Left set, this flag would make reload() refuse and firingStep() hold fire.
    isreloading = false;
}

void AkimboShooter::onstart() {
    if (!beginDraw(true)) return;
    drawCommon(1.0f);
}

// The crosshair stays up whenever the pair may fire, aimed or not.
void AkimboShooter::firingStep() {
    if (!isreloading && canfire) {
        showCrosshair(true);
        if (fireHeld()) fire();
    }
    // Tested again because fire() above may have started a reload in this same frame.
    if (isreloading || !canfire) showCrosshair(false);
}

void AkimboShooter::fire() {
    if (!clipPlaying()) {
        nudgeBack(-0.05f, -0.01f);
        kickView();
        // Read once, so flash, smoke, sound, clip and case all belong to one pistol: false takes
        // muzzle1 and fireAnim1, and the flip below gives the next shot muzzle2 and fireAnim2.
        const bool second = fireleft;
        const Ref<SceneObject>& flash = second ? muzzle2 : muzzle1;
        startSequence(flashthemuzzle(flash, {second ? muzzlesmoke2 : muzzlesmoke1}, false));
        shootFrom(flash);
        playOn(second ? fireAudioSource2 : fireAudioSource1, fireSound, 1.0f, 0.9f + 0.1f * Rand::value());
        playClip(second ? fireAnim2 : fireAnim1, fireAnimSpeed);
        currentammo -= 1;
        startSequence(ejectshell(second ? shellPos2 : shellPos1, shellejectdelay));
        fireleft = !fireleft;
        if (currentammo <= 0) reload();
    }
    // Runs even when no shot was possible, so holding the control keeps moving the gun towards its
    // stance.
    doswitch();
}

void AkimboShooter::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    startSequence(timedRefill(clipLength(reloadAnim), kReloadShare, false));
    playOn(myAudioSource, reloadSound, 1.0f);
    playClip(reloadAnim);
}
