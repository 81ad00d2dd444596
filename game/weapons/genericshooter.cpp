/*
 * Runs the gun as a chain of steps inside update, joined by flags: poseStep decides `canfire`,
 * `canaim` and the wanted rotation, emptyClipStep may take `canfire` away again, and firingStep
 * acts on what is left. fire and reload both stand back while a clip plays, so the animation sets
 * their pace. `selected` is true at the hip and false once an aim has been committed, while
 * `recoilCheck` marks the aimed stance for the marker, the fire clip and the peek.
 */
#include "game/weapons/genericshooter.h"
#include "game/core/controlnames.h"

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/blur.h"
#include "engine/camera/camera.h"
#include "engine/camera/focusblur.h"
#include "engine/camera/particleemitter.h"
#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/math/quat.h"
#include "engine/objects/referencefields.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {
// A share of the remaining turn closed per second, not degrees: at 10 and a 0.02 s frame the
// wanted rotation covers a fifth of what is left.
constexpr float kRunTurnPerSecond = 10.0f;
constexpr float kRecentreTurnPerSecond = 15.0f;
constexpr float kAimInSeconds = 0.02f;
constexpr float kRecentreSeconds = 0.1f;
constexpr float kBackToHipSeconds = 1.0f;
constexpr float kPeekFireTiltSeconds = 0.3f;
constexpr float kScopeTiltSeconds = 0.4f;
constexpr float kScopeUntiltSeconds = 0.01f;
constexpr float kReadyVolume = 0.6f;
constexpr float kZoomOutVolume = 1.0f;
constexpr float kQuietVolume = 0.6f;
constexpr float kHalf = 0.5f;
}  // namespace

const engine::FieldTable& GenericShooter::publishedFields() {
    using C = GenericShooter;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::hitScanFields()},
        FPS_FIELD(C, runZrotation),
        FPS_FIELD(C, pickXrotation),
        FPS_FIELD(C, pickYrotation),
        FPS_FIELD(C, pickZrotation),
        FPS_FIELD(C, pickAim),
        FPS_FIELD(C, fireAnimSpeed),
        FPS_FIELD(C, fireAimAnim),
        FPS_FIELD(C, AimFireSpeed),
        FPS_FIELD(C, recoilCheck),
        FPS_FIELD(C, PlaySound),
        FPS_FIELD(C, fireAudioSource),
        FPS_FIELD(C, reloadSound),
        FPS_FIELD(C, zoomIn),
        {"ZoomOut", &C::zoomOut},
        FPS_FIELD(C, muzzle),
        FPS_FIELD(C, muzzlesmoke),
        FPS_FIELD(C, muzzlesmoke1),
        FPS_FIELD(C, shellPos),
        FPS_FIELD(C, clipShell),
        FPS_FIELD(C, focus),
        FPS_FIELD(C, cameraBlur),
        FPS_FIELD(C, scopeCamera),
        FPS_FIELD(C, Aim),
        FPS_FIELD(C, peekAimFireButton),
    });
    return table;
}

GenericShooter::GenericShooter() {
    recoil = 0.0f;  // a scene value
    operation("Scope", [this](const Value&) { Scope(); });
    operation("fire", [this](const Value&) { fire(); });
    operation("reload", [this](const Value&) { reload(); });
    // Read by GunBase::onDisable, so that a reload cut off by a switch also gets its indicator
    // hidden at the next draw.
    usesReloadingIndicator_ = true;
}

void GenericShooter::awake() {
    GunBase::awake();
    pickAim = true;
}

void GenericShooter::onstart() {
    if (!beginDraw(true)) return;
    show(clipShell, true);
    drawCommon(kReadyVolume);
    showCrosshair(true);
}

void GenericShooter::onEnable() {
    // The base call lifts the locks of a cut-off reload; `isreloading` is cleared here, or
    // beginDraw would refuse the next draw.
    GunBase::onEnable();
    isreloading = false;
    show(Aim, true);
    show(peekAimFireButton, true);
    animateTo(normalposition, kBackToHipSeconds);
}

void GenericShooter::onDisable() {
    GunBase::onDisable();
    show(Aim, false);
    if (!selected) {
        leaveAim();
        animateTo(normalposition, kBackToHipSeconds);
        selected = true;
        // Back at the hip: drawn again, the gun must not show the aim marker,
        // play the aimed fire clip or refuse the peek.
        recoilCheck = false;
    }
    show(peekAimFireButton, false);
    if (playercontrol) show(playercontrol->AimEnable, false);
}

void GenericShooter::update() {
    // 1. manual reload
    if (held(controlnames::kReload) && currentammo != clipSize && ammo > 0) reload();
    // 2.
    step = speed * Time::deltaTime();
    // A shot later in this frame uses the spread as it stands here; changes made by poseStep or
    // doswitch are handed over by the next update.
    copySpreadToHitResolution();
    // 3., 4.
    easeFieldsOfView();
    writeClipToSelector();
    // 5., 6.
    if (grenadeStep(true)) scopeOff();
    meleeStep();
    // 7., 8.
    poseStep();
    rotateTowardsWanted();
    // 9., 10.
    emptyClipStep();
    firingStep();
    // 11. the aim marker follows the aimed stance
    if (playercontrol) show(playercontrol->AimEnable, recoilCheck);
}

void GenericShooter::poseStep() {
    const float dt = Time::deltaTime();
    if (retract) {
        retractPose(2 * step);
    } else if (running()) {
        canaim = false;
        canfire = false;
        moveTowards(runposition, step);
        hipTargets();
        wantedrotation =
            lerp(wantedrotation, {runXrotation, runYrotation, runZrotation}, clamp01(kRunTurnPerSecond * dt));
        pickAim = true;
        if (fireHeld()) {
            canfire = true;
            wantedrotation = {};
            playercontrol->running = false;
        }
        scopeOff();
    } else {
        canfire = true;
        wantedrotation = lerp(wantedrotation, Vec3{}, clamp01(kRecentreTurnPerSecond * dt));
        // `canaim` doubles as the mark of a gun away from the hip: run and retract clear it, and
        // the first rest frame starts the recentring tween once.
        if (!canaim) {
            animateTo(normalposition, kRecentreSeconds);
            canaim = true;
        }
        aimToggle();
    }
}

// `selected` changes only after the press ends, because a deflected axis counts as a press on
// every frame and would otherwise flip the stance each time. Starting from `a` 0, a press raises
// `a` and its end makes `selected` false; the next press goes through leaveAim, leaving `a` 0 and
// `b` above 0, and its end makes `selected` true.
void GenericShooter::aimToggle() {
    const bool allowed = canaim && !running() && pickAim;
    if (allowed && aimPressedThisFrame()) {
        if (selected) {
            playloop = true;
            doswitch();
            b = 0;
            a += 1;
            enterAimedStance(kZoomOutVolume);
        } else {
            leaveAimedStance(kQuietVolume);
            leaveAim();
            moveTowards(normalposition, step);
        }
        return;
    }
    // The toggle commits on the first frame without the press.
    commitAimToggle();
}

// The toggle, a reload and a switch all come through here. The counts it leaves make a later
// commitAimToggle settle on the hip.
void GenericShooter::leaveAim() {
    scopeOff();
    countAimOut();
    inaccuracy = spreadNormal;
    recoil = 0;
    hipTargets();
}

// leaveAim raises `b`, which sends the next call to the hip branch. fire calls this after every
// attempt, so the gun is drawn back to its stance.
void GenericShooter::doswitch() {
    if (b == 0 && playloop) {
        inaccuracy = spreadAim;
        animateTo(aimposition, kAimInSeconds);
        recoil = 0;
        aimTargets();
        scopeOn(true);
    } else {
        inaccuracy = spreadNormal;
        moveTowards(normalposition, step);
        recoil = 0;
        hipTargets();
    }
}

void GenericShooter::emptyClipStep() {
    if (currentammo > 0) return;
    if (ammo > 0) {
        // reload refuses while the last fire clip still plays, so this asks again each frame until
        // it is let through.
        reload();
        return;
    }
    canfire = false;
    if (fireHeld() && myAudioSource && !myAudioSource->isPlaying()) {
        canreload = false;
        if (emptySound) myAudioSource->playOneShot(emptySound);
    } else {
        canreload = true;
    }
}

void GenericShooter::firingStep() {
    if (!isreloading && canfire) {
        showCrosshair(weaponnextfield != weaponaimFOV);
        const bool trigger = fireHeld() || autoFireOn();
        if (trigger) fire();
        crosshairTrigger(trigger);
        if (held(controlnames::kPeekFire) && !recoilCheck && !running()) {
            wantedrotation = pickRotation();
            Tween::rotateLocal(transform(), pickRotation(), kPeekFireTiltSeconds, RotateWay::Shortest);
            fire();
            crosshairTrigger(true);
        }
    }
    if (isreloading || !canfire) showCrosshair(false);
}

void GenericShooter::fire() {
    // A playing clip refuses the shot, which makes the fire clip the rate limit: one of 0.5 s at
    // `fireAnimSpeed` 2 lasts 0.25 s, allowing about four shots a second.
    if (clipPlaying()) {
        setLauncherFiring(false);
    } else {
        kickView();
        startSequence(flashthemuzzle(muzzle, {muzzlesmoke, muzzlesmoke1}, true));
        shootFrom(muzzle);
        launchVisibleProjectile();
        playOn(fireAudioSource, fireSound, 1.0f, 1.0f);
        playClip(fireAnim, fireAnimSpeed);
        if (recoilCheck) playClip(fireAimAnim, AimFireSpeed);
        currentammo -= 1;
        startSequence(ejectshell(shellPos, shellejectdelay));
        if (currentammo <= 0) {
            showReloadingIndicator(true);
            reload();
        }
    }
    doswitch();
    if (focus) focus->setEnabled(true);
}

void GenericShooter::reload() {
    // `isreloading` matters because update and emptyClipStep call this on every frame their
    // condition holds; a second timedRefill would draw on the reserve twice.
    if (clipPlaying() || !canreload || isreloading) return;
    if (playercontrol) playercontrol->aimingandcrouching = false;
    if (!selected) {
        leaveAim();
        animateTo(normalposition, kBackToHipSeconds);
        selected = true;
    }
    // 0 without a clip player, so both waits are 0. With a 2 s clip the rounds arrive and the clip
    // shell reappears after 1 s, and the gun is free again after 2 s.
    const float length = clipLength(reloadAnim);
    startSequence(timedRefill(length, kHalf, true));
    startSequence(hideClipShellFor(length * kHalf));
    playOn(myAudioSource, reloadSound, kQuietVolume);
    playClip(reloadAnim);
    if (focus) focus->setEnabled(false);
    recoilCheck = false;
}


void GenericShooter::Scope() {
    Log::info("Pick nd Fire");
    // `pickAim` false means the peek is on; aimToggle then refuses to aim, and running sets it
    // true again.
    if (pickAim) {
        if (recoilCheck || running()) return;
        playOn(myAudioSource, zoomIn, kQuietVolume);
        wantedrotation = pickRotation();
        Tween::rotateLocal(transform(), pickRotation(), kScopeTiltSeconds, RotateWay::Shortest);
        pickAim = false;
    } else {
        playOn(myAudioSource, zoomOut, kQuietVolume);
        wantedrotation = {};
        animateTo(normalposition, kScopeUntiltSeconds);
        pickAim = true;
    }
}

void GenericShooter::scopeOff() { scopeOn(false); }

// The scope camera goes with the blur: a gun without the blur has neither.
void GenericShooter::scopeOn(bool on) {
    if (!cameraBlur) return;
    cameraBlur->setEnabled(on);
    if (scopeCamera) scopeCamera->setEnabled(on);
}
