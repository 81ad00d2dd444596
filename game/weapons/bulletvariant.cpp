/*
 * Runs one frame of a gun as a fixed chain: reload key and step size first, then pose, ammunition
 * and firing. poseStep() sets canfire for a running or resting gun, so it has to come before
 * firingStep(). The aim toggle changes the stance, and doswitch() applies it, called from the
 * toggle and from a gun's own fire().
 */
#include "game/weapons/bulletvariant.h"
#include "game/core/controlnames.h"

#include "engine/animation/clipplayer.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/player/playercontroller.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {
constexpr int kAimInSteps = 10;
}  // namespace

BulletVariant::BulletVariant() = default;

void BulletVariant::update() {
    if (held(controlnames::kReload) && currentammo != clipSize && ammo > 0) reload();
    // Poses, aim toggle and doswitch() all move by this amount, so it is set before them: speed 5
    // over a 0.02 second frame gives 0.1.
    step = speed * Time::deltaTime();
    if (copiesSpreadEveryFrame()) copySpreadToHitResolution();
    easeFieldsOfView();
    writeClipToSelector();
    grenadeStep(false);
    meleeStep();
    poseStep();
    rotateTowardsWanted();
    beforeAmmunitionStep();
    // Asked for on each frame with an empty clip and ammunition left, so a gun's reload() must
    // turn away calls while one is under way.
    if (currentammo <= 0) {
        if (ammo > 0) reload();
        else dryStep(dryFireControl(), dryClickRearms());
    }
    firingStep();
}

void BulletVariant::poseStep() {
    if (retract) {
        retractPose(retractStep());
    } else if (running()) {
        // The variants keep the run going when fired.
        canfire = false;
        moveTowards(runposition, step);
        hipTargets();
        wantedrotation = {runXrotation, runYrotation, 0};
    } else {
        canfire = true;
        wantedrotation = {};
        aimToggle();
    }
}

void BulletVariant::aimToggle() {
    if (canaim && !running() && aimPressedThisFrame()) {
        if (selected) {
            playloop = true;
            doswitch();
            b = 0;
            a += 1;
            aimInSound();
        } else {
            aimOutSound();
            countAimOut();
            inaccuracy = spreadNormal;
            moveTowards(normalposition, step);
            hipTargets();
            afterAimOut();
        }
        return;
    }
    Log::info(kNoPressLine);
    commitAimToggle();
}

void BulletVariant::doswitch() {
    if (b == 0 && playloop) {
        // All ten steps happen within one call: with a step of 0.1 the gun may cover 1.0 in a
        // single frame, while the way back below takes one step per call.
        for (int i = 0; i < kAimInSteps; ++i) {
            inaccuracy = spreadAim;
            moveTowards(aimposition, step);
            aimTargets();
        }
        stanceRecoil(true);
    } else {
        inaccuracy = spreadNormal;
        moveTowards(normalposition, step);
        hipTargets();
        stanceRecoil(false);
    }
}

void BulletVariant::firingStep() {
    if (!isreloading && canfire) {
        // Hides the crosshair once the weapon's view target is the aimed one.
        showCrosshair(weaponnextfield != weaponaimFOV);
        if (fireHeld()) fire();
    }
    if (isreloading || !canfire) showCrosshair(false);
}
