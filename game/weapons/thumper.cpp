/*
 * Runs a two-round weapon that hits through shootFrom() and sends a visible projectile along with
 * each shot. update() sets step first because the pose code uses it, then handles pose and aim,
 * the empty check and firing, and last the player's AimEnable object. fire() picks the barrel from
 * the rounds left. reload() picks a sequence for one or both barrels, and both sequences load
 * through loadStep(), which keeps reserve, loaded count and inventory in line.
 */
#include "game/weapons/thumper.h"
#include "game/core/controlnames.h"

#include <algorithm>
#include "engine/audio/audiosource.h"
#include "engine/camera/particleemitter.h"

#include "engine/animation/clipplayer.h"
#include "engine/log/log.h"
#include "engine/objects/referencefields.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {
constexpr int kAimInSteps = 10;
constexpr float kBackToHipSeconds = 1.0f;
// A full reload puts a grenade in at half and at seven tenths of its clip.
constexpr float kFirstIn = 0.5f;
// Counted from the first grenade, not from the start of the clip: 0.5 + 0.2 gives seven tenths,
// and kLast brings the sum to 1. A 2 s clip loads at 1.0 s and 1.4 s and ends at 2.0 s.
constexpr float kSecondIn = 0.2f;
constexpr float kLast = 0.3f;
constexpr float kOneBarrelIn = 0.5f;
}  // namespace

const engine::FieldTable& Thumper::publishedFields() {
    using C = Thumper;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::hitScanFields()},
        FPS_FIELD(C, runZrotation),
        FPS_FIELD(C, fireAnimSpeed),
        FPS_FIELD(C, fireAudioSource),
        FPS_FIELD(C, reloadSound),
        FPS_FIELD(C, zoomIn),
        FPS_FIELD(C, zoomOut),
        FPS_FIELD(C, PlaySound),
        FPS_FIELD(C, recoilCheck),
        FPS_FIELD(C, shellPos),
        FPS_FIELD(C, Aim),
        FPS_FIELD(C, muzzleLeft),
        FPS_FIELD(C, muzzlesmokeleft),
        FPS_FIELD(C, muzzleRight),
        FPS_FIELD(C, muzzlesmokeright),
        FPS_FIELD(C, reload2Anim),
        FPS_FIELD(C, reload2Sound),
    });
    return table;
}

Thumper::Thumper() {
    // One round per barrel. fire() takes the right barrel at exactly 1 round, and loadStep() loads
    // half of clipSize, so both rely on this being 2.
    currentammo = clipSize = 2;
    recoil = 0.0f;  // a scene value
    operation("fire", [this](const Value&) { fire(); });
    operation("reload", [this](const Value&) { reload(); });
    usesReloadingIndicator_ = true;
}

void Thumper::onstart() {
    if (!beginDraw(true)) return;
    drawCommon(1.0f);
}

void Thumper::onEnable() {
    GunBase::onEnable();
    isreloading = false;
    show(Aim, true);
    if (playercontrol) show(playercontrol->AimEnable, false);
}

void Thumper::onDisable() {
    GunBase::onDisable();
    show(Aim, false);
    // Here selected is false once the gun has gone into its aimed stance. Putting it away in that
    // state sends it back to the hip and resets the toggle, so the next press after drawing it
    // aims again.
    if (!selected) {
        leaveAim();
        animateTo(normalposition, kBackToHipSeconds);
        selected = true;
        // Back at the hip: drawn again, it must not show the aim marker.
        recoilCheck = false;
    }
}

void Thumper::update() {
    step = speed * Time::deltaTime();
    // reload() itself looks at neither the loaded count nor the reserve, so both are tested here;
    // otherwise a held key would start a reload on a full clip.
    if (held(controlnames::kReload) && currentammo != clipSize && ammo > 0) reload();
    copySpreadToHitResolution();
    easeFieldsOfView();
    writeClipToSelector();
    grenadeStep(true);
    meleeStep();
    poseStep();
    rotateTowardsWanted();
    // Repeated each frame while empty, so a reload refused during the fire clip starts once that
    // clip is over.
    if (currentammo <= 0) {
        if (ammo > 0) reload();
        else dryStep(fireHeld(), true);
    }
    firingStep();
    // Last, so that a change the steps above make to recoilCheck shows in the same frame.
    if (playercontrol) show(playercontrol->AimEnable, recoilCheck);
}

void Thumper::poseStep() {
    if (retract) {
        retractPose(2 * step);
    } else if (running()) {
        runPose();
    } else {
        restPose();
        aimToggle();
    }
}

void Thumper::aimToggle() {
    if (canaim && !running() && aimPressedThisFrame()) {
        if (selected) {
            playloop = true;
            doswitch();
            b = 0;
            a += 1;
            enterAimedStance(1.0f);
        } else {
            leaveAimedStance(1.0f);
            leaveAim();
            moveTowards(normalposition, step);
        }
        return;
    }
    Log::info(kNoPressLine);
    // The flip happens on a later frame without a press. An aim-in that has raised a above 0 turns
    // selected false here, and the next press then takes the leaving branch.
    if (a > 0) {
        if (selected) Log::info("a");
        selected = false;
    } else if (b > 0) {
        if (!selected) Log::info("b");
        selected = true;
        playloop = false;
    }
}

void Thumper::leaveAim() {
    countAimOut();
    inaccuracy = spreadNormal;
    recoil = 0;
    hipTargets();
}

// fire() ends with this call as well, so b and playloop also decide whether a shot moves the gun
// toward the aimed place or the hip.
void Thumper::doswitch() {
    if (b == 0 && playloop) {
        // Ten moves in one frame bring the gun to the sight faster than the single move used on
        // the way back.
        for (int i = 0; i < kAimInSteps; ++i) {
            inaccuracy = spreadAim;
            moveTowards(aimposition, step);
            aimTargets();
        }
    } else {
        inaccuracy = spreadNormal;
        moveTowards(normalposition, step);
        hipTargets();
    }
}

void Thumper::firingStep() {
    automaticFiringStep([this] { fire(); });
}

void Thumper::fire() {
    if (clipPlaying()) {
        setLauncherFiring(false);
    } else {
        nudgeBack(-0.05f, -0.01f);
        kickView();
        // The last grenade goes from the right barrel; with both loaded the left fires.
        const bool right = currentammo == 1;
        const Ref<SceneObject>& barrel = right ? muzzleRight : muzzleLeft;
        startSequence(flashthemuzzle(barrel, {right ? muzzlesmokeright : muzzlesmokeleft}, true));
        shootFrom(barrel);
        launchVisibleProjectile();
        playOn(fireAudioSource, fireSound, 1.0f, 0.9f + 0.1f * Rand::value());
        playClip(fireAnim, fireAnimSpeed);
        currentammo -= 1;
        if (currentammo <= 0) {
            // Stays on until setreload() or setreload2() reaches its end and turns it off.
            showReloadingIndicator(true);
            reload();
        }
    }
    doswitch();
}

void Thumper::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    // With 0 left the long clip runs with two loading steps; with 1 left the shorter sequence runs
    // with a single step.
    const int c = currentammo;
    startSequence(ejectshells(shellejectdelay));
    if (c <= 0) {
        startSequence(setreload(clipLength(reloadAnim)));
        playOn(myAudioSource, reloadSound, 1.0f);
        playClip(reloadAnim);
    } else {
        startSequence(setreload2(clipLength(reload2Anim)));
        playOn(myAudioSource, reload2Sound, 1.0f);
        playClip(reload2Anim);
    }
}

Sequence Thumper::ejectshells(float delay) {
    co_await seconds(delay);
    if (!shellPos) co_return;
    // The count is read after the delay: 0 loaded drops two cases, 1 loaded drops one. The delay
    // has to end before the first loadStep(), or fewer cases fall.
    for (int i = currentammo; i < clipSize; ++i) dropCase(*shellPos);
}

void Thumper::loadStep() {
    // With clipSize 2 and a reserve of 1, the first step loads 1 and a second loads 0, so a full
    // reload can end with one barrel filled and the reserve never goes below 0.
    const int loaded = std::min(clipSize / 2, ammo);
    ammo -= loaded;
    currentammo += loaded;
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
}


Sequence Thumper::setreload(float length) {
    beginReload();
    co_await seconds(length * kFirstIn);
    loadStep();
    co_await seconds(length * kSecondIn);
    loadStep();
    co_await seconds(length * kLast);
    endReload();
    showReloadingIndicator(false);
}

Sequence Thumper::setreload2(float length) {
    beginReload();
    co_await seconds(length * kOneBarrelIn);
    loadStep();
    co_await seconds(length * (1.0f - kOneBarrelIn));
    endReload();
    showReloadingIndicator(false);
}
