/*
 * Runs a launcher whose loaded rocket is a visible object. update() works in a fixed order: step
 * comes first because the pose moves use it, then pose and aim, then the check for an empty tube,
 * and last firing, which reads the canfire flag that poseStep() sets. fire() hides the rocket and
 * spends the round; setreload() shows it again and refills part-way through the reload clip.
 */
#include "game/weapons/rpg.h"

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/particleemitter.h"
#include "engine/log/log.h"
#include "engine/objects/referencefields.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {
constexpr int kAimInSteps = 10;
// A 2 s reload clip shows the rocket and refills after 0.4 s, then runs the other 1.6 s before
// endReload().
constexpr float kRocketInShare = 0.2f;
}  // namespace

const engine::FieldTable& RPG::publishedFields() {
    using C = RPG;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::sharedFields()},
        FPS_FIELD(C, fireAnimSpeed),
        FPS_FIELD(C, fireAudioSource),
        FPS_FIELD(C, reloadSound),
        FPS_FIELD(C, muzzle),
        FPS_FIELD(C, muzzlesmoke),
        FPS_FIELD(C, rocket),
        FPS_FIELD(C, projectile),
        FPS_FIELD(C, projectilePos),
    });
    return table;
}

RPG::RPG() {
    operation("fire", [this](const Value&) { fire(); });
}

void RPG::onstart() {
    if (!beginDraw(false)) return;
    show(rocket, true);
    drawCommon(1.0f);
}

void RPG::onEnable() {
    GunBase::onEnable();
    // Both reload() and firingStep() stop while this is set, so a value left over from an
    // interrupted reload would block the weapon after it is enabled again.
    isreloading = false;
}

void RPG::update() {
    step = speed * Time::deltaTime();
    easeFieldsOfView();
    writeClipToSelector();
    grenadeStep(false);
    meleeStep();
    poseStep();
    rotateTowardsWanted();
    holdToAim();
    // Tested every frame because reload() refuses while a clip is playing: a reload turned down
    // during the fire clip gets its chance once that clip has ended.
    if (currentammo <= 0) {
        if (ammo > 0) reload();
        else dryStep(fireHeld(), true);
    }
    firingStep();
}

void RPG::poseStep() {
    if (retract) {
        retractPose(2 * step);
    } else if (running()) {
        // firingStep() reads this later in the same frame, so running stops held fire and hides
        // the crosshair.
        canfire = false;
        moveTowards(runposition, step);
        wantedrotation = {runXrotation, runYrotation, 0};
        hipTargets();
    } else {
        canfire = true;
        wantedrotation = {};
        aimToggle();
    }
}

void RPG::aimToggle() {
    if (canaim && !running() && aimPressedThisFrame()) {
        if (selected) {
            playloop = true;
            doswitch();
            b = 0;
            a += 1;
        } else {
            countAimOut();
            moveTowards(normalposition, step);
            hipTargets();
        }
        return;
    }
    Log::info(kNoPressLine);
    commitAimToggle();
}

// Has the last word on the fields of view in every frame.
void RPG::holdToAim() {
    if (aimHeld() && canaim && !running()) {
        moveTowards(aimposition, step);
        aimTargets();
    } else {
        moveTowards(normalposition, step);
        hipTargets();
    }
}

void RPG::doswitch() {
    if (b == 0 && playloop) {
        for (int i = 0; i < kAimInSteps; ++i) moveTowards(aimposition, step);
        aimTargets();
    } else {
        moveTowards(normalposition, step);
        hipTargets();
    }
}

void RPG::firingStep() {
    if (isreloading || !canfire) {
        showCrosshair(false);
        return;
    }
    // The crosshair goes away when the weapon's next field of view is the aimed one.
    showCrosshair(weaponnextfield != weaponaimFOV);
    if (fireHeld()) fire();
}

// While a clip plays no round is spent, but doswitch() still runs, so each call moves the pose.
void RPG::fire() {
    if (!clipPlaying()) {
        nudgeBack(-0.05f, -0.01f);
        startSequence(flashthemuzzle(muzzle, {muzzlesmoke}, false));
        kickView();
        show(rocket, false);
        // Without a projectile or a launch point the shot still plays its effects and spends a
        // round.
        if (projectile && projectilePos) launchProjectile(projectile, *projectilePos);
        playOn(fireAudioSource, fireSound, 1.0f, 0.9f + 0.1f * Rand::value());
        playClip(fireAnim, fireAnimSpeed);
        currentammo -= 1;
        if (currentammo <= 0) reload();
    }
    doswitch();
}

void RPG::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    startSequence(setreload(clipLength(reloadAnim)));
    playOn(myAudioSource, reloadSound, 1.0f);
    playClip(reloadAnim);
}

Sequence RPG::setreload(float length) {
    beginReload();
    co_await seconds(length * kRocketInShare);
    show(rocket, true);
    refill();
    co_await seconds(length * (1.0f - kRocketInShare));
    endReload();
}
