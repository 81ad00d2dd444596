/*
 * Turns held fire into single shots, each held back by the clip the last one started, and keeps a
 * row of cartridge objects in step with the ammunition count. showBelt() stores in nextbullet the
 * cartridge that fire() hides, so it has to run after the count changes and before the next shot.
 * A reload picks one of two clips, and the length of that clip times the refill.
 */
#include "game/weapons/machinegun.h"
#include "game/core/controlnames.h"

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/particleemitter.h"
#include "engine/controls/controls.h"
#include "engine/objects/referencefields.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "game/core/showobject.h"
#include "game/player/raycastfire.h"

using namespace engine;

namespace {
// Share of the reload clip's length at which the ammunition is refilled: 0.7 s into a 2 s clip.
constexpr float kReloadShare = 0.35f;
constexpr float kBackToHipSeconds = 1.0f;
constexpr float kRetractPerSecond = 5.0f;
// A clip or a reserve this low takes the short reload.
constexpr int kShortReloadBelow = 6;
}  // namespace

const engine::FieldTable& MachineGun::publishedFields() {
    static_assert(kBelt == 8, "the table publishes bullet1 to bullet8");
    using C = MachineGun;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::hitScanFields()},
        FPS_FIELD(C, fireAudioSource),
        FPS_FIELD(C, fireAnimSpeed),
        FPS_FIELD(C, reloadSound),
        FPS_FIELD(C, reload2Anim),
        FPS_FIELD(C, reload2Sound),
        FPS_FIELD(C, muzzle),
        FPS_FIELD(C, muzzlesmoke),
        FPS_FIELD(C, shellPos),
        // One entry per cartridge of the belt.
        {"bullet1", [](C& c) { return &c.bullets[0]; }},
        {"bullet2", [](C& c) { return &c.bullets[1]; }},
        {"bullet3", [](C& c) { return &c.bullets[2]; }},
        {"bullet4", [](C& c) { return &c.bullets[3]; }},
        {"bullet5", [](C& c) { return &c.bullets[4]; }},
        {"bullet6", [](C& c) { return &c.bullets[5]; }},
        {"bullet7", [](C& c) { return &c.bullets[6]; }},
        {"bullet8", [](C& c) { return &c.bullets[7]; }},
        FPS_FIELD(C, nextbullet),
        FPS_FIELD(C, zoomIn),
        FPS_FIELD(C, zoomOut),
        FPS_FIELD(C, PlaySound),
        FPS_FIELD(C, Aim),
    });
    return table;
}

MachineGun::MachineGun() {
    operation("fire", [this](const Value&) { fire(); });
    operation("reload", [this](const Value&) { reload(); });
    usesReloadingIndicator_ = true;
}

void MachineGun::onEnable() {
    GunBase::onEnable();
    // reload() refuses while this is set, so a reload cut off by putting the gun away would
    // otherwise block later ones.
    isreloading = false;
    show(Aim, true);
}

void MachineGun::onDisable() {
    GunBase::onDisable();
    show(Aim, false);
    // Put away while aimed, the gun goes back to its hip spread, pose and fields of view. selected
    // is set directly because countAimOut() only counts the press and leaves the commit to a later
    // frame.
    if (!selected) {
        countAimOut();
        inaccuracy = spreadNormal;
        animateTo(normalposition, kBackToHipSeconds);
        recoil = 0;
        hipTargets();
        selected = true;
    }
}

void MachineGun::onstart() {
    // Returning here keeps drawCommon(), which stops every clip, from cutting into a running
    // reload.
    if (!beginDraw(true)) return;
    drawCommon(1.0f);
}

// Uses a fixed rate instead of speed: 0.1 units in a 0.02 s frame.
float MachineGun::retractStep() const { return kRetractPerSecond * Time::deltaTime(); }

bool MachineGun::dryFireControl() const { return Controls::axis(controlnames::kFire) > 0.1f; }

// PlaySound stays set until aimOutSound() clears it, so repeated calls sound once. Aiming in plays
// zoomIn here, the reverse of the base class's enterAimedStance().
void MachineGun::aimInSound() {
    if (PlaySound) return;
    playOn(myAudioSource, zoomIn, 1.0f);
    PlaySound = true;
}

void MachineGun::aimOutSound() {
    if (!PlaySound) return;
    playOn(myAudioSource, zoomOut, 1.0f);
    PlaySound = false;
}

// Counts of 1 to 7 only hide cartridges; only 8 or more shows the belt again.
void MachineGun::showBelt() {
    const int n = currentammo;
    auto hideFrom = [this](int first) {
        for (int i = first; i <= kBelt; ++i) show(bullets[static_cast<size_t>(i - 1)], false);
    };
    if (n >= kBelt) {
        for (const auto& cartridge : bullets) show(cartridge, true);
        nextbullet = nullptr;
    } else if (n == 7) {
        return;
    } else if (n >= 1) {
        // n cartridges left: those past n + 1 are gone and cartridge n + 1 goes next.
        hideFrom(n + 2);
        // With n = 3, bullet5 to bullet8 are hidden and bullets[3], which is bullet4, goes next.
        nextbullet = bullets[static_cast<size_t>(n)].get();
    } else {
        hideFrom(1);
        nextbullet = bullets[0].get();
    }
}

void MachineGun::firingStep() {
    automaticFiringStep([this] { fire(); });
}

void MachineGun::fire() {
    // No shot leaves while a clip plays, so the fire clip's length and fireAnimSpeed limit the
    // rate of fire.
    if (clipPlaying()) {
        if (nextbullet) show(nextbullet, true);
        else setLauncherFiring(false);
    } else {
        if (nextbullet) show(nextbullet, false);
        nudgeBack(-0.05f, 0.05f);
        startSequence(flashthemuzzle(muzzle, {muzzlesmoke}, true));
        kickView();
        shootFrom(muzzle);
        launchVisibleProjectile();
        playOn(fireAudioSource, fireSound, 1.0f, 0.9f + 0.2f * Rand::value());
        playClip(fireAnim, fireAnimSpeed);
        currentammo -= 1;
        startSequence(ejectshell(shellPos, shellejectdelay));
        if (currentammo <= 0) {
            showReloadingIndicator(true);
            reload();
        }
    }
    doswitch();
}

void MachineGun::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    // With 200 in reserve, a clip of 6 takes the short reload and a clip of 0 or 7 the long one; a
    // reserve of 5 takes the short one whatever the clip holds.
    const bool shortReload = (currentammo >= 1 && currentammo <= kShortReloadBelow) || ammo < kShortReloadBelow;
    const std::string& clip = shortReload ? reload2Anim : reloadAnim;
    startSequence(timedRefill(clipLength(clip), kReloadShare, true));
    playOn(myAudioSource, shortReload ? reload2Sound : reloadSound, 1.0f);
    playClip(clip);
}
