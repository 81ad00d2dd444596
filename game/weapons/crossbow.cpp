/*
 * Runs the weapon's whole frame in its own update(): view and clip display, grenade and melee,
 * pose, ammunition, then firing. A shot launches a projectile and spends a round; an empty clip
 * leads to reload(), which starts setreload() as a timed sequence over the length of the reload
 * clip. The flag selected is true when the next use of the aim control leads into the aimed stance
 * and false when the weapon is aimed; onDisable() and reload() read it to decide whether to go
 * back to the hip.
 */
#include "game/weapons/crossbow.h"

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/screenshake.h"
#include "engine/log/log.h"
#include "engine/objects/referencefields.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {
constexpr float kRetractPerSecond = 5.0f;
constexpr float kAimInSeconds = 0.02f;
constexpr float kBackToHipSeconds = 1.0f;
constexpr float kRefillShare = 0.6f;
}  // namespace

const engine::FieldTable& Crossbow::publishedFields() {
    using C = Crossbow;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::sharedFields()},
        FPS_FIELD(C, runZrotation),
        FPS_FIELD(C, inaccuracy),
        FPS_FIELD(C, spreadNormal),
        FPS_FIELD(C, spreadAim),
        FPS_FIELD(C, fireAnimSpeed),
        FPS_FIELD(C, fireAudioSource),
        FPS_FIELD(C, reloadSound),
        FPS_FIELD(C, zoomIn),
        FPS_FIELD(C, zoomOut),
        FPS_FIELD(C, PlaySound),
        FPS_FIELD(C, muzzle),
        FPS_FIELD(C, Aim),
        FPS_FIELD(C, arrow),
        FPS_FIELD(C, projectile),
        FPS_FIELD(C, projectilePos),
        FPS_FIELD(C, cameraShake),
        FPS_FIELD(C, lastStick),
    });
    return table;
}

Crossbow::Crossbow() {
    operation("fire", [this](const Value&) { fire(); });
    usesReloadingIndicator_ = true;
}

void Crossbow::onstart() {
    if (!beginDraw(false)) return;
    show(arrow, true);
    drawCommon(1.0f);
}

void Crossbow::onEnable() {
    GunBase::onEnable();
    isreloading = false;
    show(Aim, true);
}

void Crossbow::onDisable() {
    GunBase::onDisable();
    show(Aim, false);
    // An aimed weapon goes back to the hip here, so it is not enabled again with the aimed spread
    // and view targets.
    if (!selected) leaveAim(true);
}

void Crossbow::update() {
    easeFieldsOfView();
    writeClipToSelector();
    grenadeStep(true);
    meleeStep();
    // Must precede poseStep(), whose aim toggle moves the weapon by this frame's step.
    step = speed * Time::deltaTime();
    poseStep();
    rotateTowardsWanted();
    if (currentammo <= 0) {
        // reload() refuses while a clip plays, so the request is repeated each frame until it is
        // accepted; this also covers the call fire() makes right after starting its own clip.
        if (ammo > 0) reload();
        else dryStep(fireHeld(), true);
    }
    firingStep();
}

void Crossbow::poseStep() {
    if (retract) {
        // Does not depend on speed: a 0.02 second frame retracts by 0.1.
        retractPose(kRetractPerSecond * Time::deltaTime());
    } else if (running()) {
        runPose();
    } else {
        restPose();
        aimToggle();
    }
}

// The crossbow's toggle counts the aim control while it is held.
void Crossbow::aimToggle() {
    if (canaim && !running() && aimHeld()) {
        if (selected) {
            playloop = true;
            doswitch();
            b = 0;
            a += 1;
            enterAimedStance(1.0f);
        } else {
            leaveAimedStance(1.0f);
            countAimOut();
            inaccuracy = spreadNormal;
            moveTowards(normalposition, step);
            recoil = 0;
            hipTargets();
        }
        // The commit below is not reached until the control is let go or aiming is barred, so this
        // block runs again on each frame of a long press.
        return;
    }
    Log::info(kNoPressLine);
    commitAimToggle();
}

void Crossbow::doswitch() {
    if (b == 0 && playloop) {
        inaccuracy = spreadAim;
        animateTo(aimposition, kAimInSeconds);
        aimTargets();
    } else {
        inaccuracy = spreadNormal;
        moveTowards(normalposition, step);
        hipTargets();
    }
    recoil = 0;
}

void Crossbow::firingStep() {
    if (isreloading || !canfire) {
        showCrosshair(false);
        // A reload or a run can begin while the control is still held, so the shake has to be
        // ended here as well.
        shake(false);
        return;
    }
    showCrosshair(true);
    if (!fireHeld() && !autoFireOn()) {
        crosshairTrigger(false);
        shake(false);
        return;
    }
    fire();
    crosshairTrigger(true);
}

void Crossbow::fire() {
    // Returning here leaves the shake as it was, so it carries on between shots while the control
    // is held.
    if (clipPlaying()) return;
    nudgeBack(-0.05f, -0.01f);
    kickView();
    startSequence(flashthemuzzle(muzzle, {}, false));
    show(arrow, false);
    // Without a template or a launch point no bolt flies, but the shot still sounds and costs a
    // round.
    if (projectile && projectilePos) launchProjectile(projectile, *projectilePos);
    playOn(fireAudioSource, fireSound, 1.0f, 0.9f + 0.1f * Rand::value());
    playClip(fireAnim, fireAnimSpeed);
    currentammo -= 1;
    if (currentammo <= 0) {
        showReloadingIndicator(true);
        reload();
    }
    shake(true);
}

void Crossbow::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    // Comes after the refusals above, so a request that is turned down does not drop the aim.
    if (!selected) leaveAim(true);
    startSequence(setreload(clipLength(reloadAnim)));
    playOn(myAudioSource, reloadSound, 1.0f);
    playClip(reloadAnim);
    shake(false);
}

Sequence Crossbow::setreload(float length) {
    show(lastStick, false);
    beginReload();
    // The rounds arrive partway through the clip: a 2 second clip refills after 1.2 seconds and
    // ends the reload 0.8 seconds later.
    co_await seconds(length * kRefillShare);
    refill();
    show(arrow, true);
    co_await seconds(length * (1.0f - kRefillShare));
    endReload();
    show(lastStick, true);
    showReloadingIndicator(false);
}

void Crossbow::leaveAim(bool overASecond) {
    countAimOut();
    inaccuracy = spreadNormal;
    if (overASecond) animateTo(normalposition, kBackToHipSeconds);
    recoil = 0;
    hipTargets();
    // Without this the next use of the aim control would be taken as leaving a stance that is
    // already gone.
    selected = true;
}

void Crossbow::shake(bool on) {
    if (cameraShake) cameraShake->setEnabled(on);
}
