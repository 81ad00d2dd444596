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

AkimboShooter::AkimboShooter() {
    publishShared(true);
    field("fireAudioSource1", fireAudioSource1);
    field("fireAudioSource2", fireAudioSource2);
    field("fireAnim1", fireAnim1);
    field("fireAnim2", fireAnim2);
    field("fireAnimSpeed", fireAnimSpeed);
    field("reloadSound", reloadSound);
    field("muzzle1", muzzle1);
    field("muzzlesmoke1", muzzlesmoke1);
    field("shellPos1", shellPos1);
    field("muzzle2", muzzle2);
    field("muzzlesmoke2", muzzlesmoke2);
    field("shellPos2", shellPos2);
    field("fireleft", fireleft);
    // Lowering the pair also takes the view back to the hip.
    operation("doRetract", [this](const Value&) {
        playClip(hideAnim);
        hipTargets();
    });
    operation("fire", [this](const Value&) { fire(); });
    operation("reload", [this](const Value&) { reload(); });
}

void AkimboShooter::onEnable() {
    GunBase::onEnable();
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
    if (isreloading || !canfire) showCrosshair(false);
}

void AkimboShooter::fire() {
    if (!clipPlaying()) {
        nudgeBack(-0.05f, -0.01f);
        kickView();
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
    doswitch();
}

void AkimboShooter::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    startSequence(timedRefill(clipLength(reloadAnim), kReloadShare, false));
    playOn(myAudioSource, reloadSound, 1.0f);
    playClip(reloadAnim);
}
