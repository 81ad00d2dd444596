/*
 * Fires and reloads a tube-fed gun through timed sequences. setfire() spends a shell, waits out
 * the fire clip, then pumps and ejects the case if shells remain. setreload() puts in one shell
 * per turn of its loop until the tube is full or the reserve runs out, and then plays a closing
 * stroke. New shots and reloads start only when no clip is playing.
 */
#include "game/weapons/shotgun.h"

#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/particleemitter.h"
#include "engine/objects/referencefields.h"
#include "engine/rand/rand.h"
#include "game/core/showobject.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"

using namespace engine;

namespace {
// With a 1 s clip per shell, the shell is counted after 0.4 s and the next turn begins 0.6 s
// later.
constexpr float kShellInShare = 0.4f;
// A shellejectdelay of 0.2 s becomes 0.3 s for the closing stroke.
constexpr float kClosingCaseDelayFactor = 1.5f;
}  // namespace

const engine::FieldTable& Shotgun::publishedFields() {
    using C = Shotgun;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::hitScanFields()},
        FPS_FIELD(C, fireAudioSource),
        FPS_FIELD(C, pumpAnim),
        FPS_FIELD(C, pumpSound),
        FPS_FIELD(C, toreloadAnim),
        FPS_FIELD(C, reloadonceAnim),
        FPS_FIELD(C, reloadonceSound),
        FPS_FIELD(C, reloadlastAnim),
        FPS_FIELD(C, reloadlastSound),
        FPS_FIELD(C, handshell),
        FPS_FIELD(C, muzzle),
        FPS_FIELD(C, muzzlesmoke),
        FPS_FIELD(C, shellPos),
    });
    return table;
}

Shotgun::Shotgun() {
    operation("fire", [this](const Value&) { fire(); });
    operation("reload", [this](const Value&) { reload(); });
}

void Shotgun::onEnable() {
    GunBase::onEnable();
    isreloading = false;
}

void Shotgun::onstart() {
    // Comes before the early return, so the hand shell is hidden even when beginDraw() returns
    // false.
    show(handshell, false);
    if (!beginDraw(true)) return;
    drawCommon(1.0f);
}

void Shotgun::fire() {
    if (!clipPlaying()) {
        nudgeBack(-0.05f, -0.01f);
        kickView();
        startSequence(setfire());
        if (currentammo <= 0) reload();
    }
    doswitch();
}

Sequence Shotgun::setfire() {
    // Read before the shell is spent: at 2 the pump runs and 1 shell is left, at 1 there is no
    // pump and the tube ends empty.
    const int c = currentammo;
    // The shot that empties the tube has no pump and ejects no case.
    const bool pump = c > 1;
    // A local of the sequence, so it lives across the wait below. It is released only after the
    // pump clip has been started, or destroyed with the sequence when no pump follows.
    StrokeAhead ahead(*this, pump);
    if (c < 1) reload();
    startSequence(flashthemuzzle(muzzle, {muzzlesmoke}, false));
    shootFrom(muzzle);
    playOn(fireAudioSource, fireSound, 1.0f, 0.9f + 0.1f * Rand::value());
    playClip(fireAnim);
    currentammo -= 1;
    co_await seconds(clipLength(fireAnim));
    if (!pump) co_return;
    playOn(myAudioSource, pumpSound, 1.0f);
    playClip(pumpAnim);
    ahead.release();
    startSequence(ejectshell(shellPos, shellejectdelay));
    co_await seconds(clipLength(pumpAnim));
}

void Shotgun::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    startSequence(setreload());
}

Sequence Shotgun::setreload() {
    beginReload();
    playClip(toreloadAnim);
    co_await seconds(clipLength(toreloadAnim));
    // Both limits are tested again before each shell: with clipSize 8, 5 in the tube and 2 in
    // reserve, two shells go in and the loop ends at 7.
    while (currentammo < clipSize && ammo > 0) {
        const float once = clipLength(reloadonceAnim);
        playClip(reloadonceAnim);
        playOn(myAudioSource, reloadonceSound, 1.0f);
        show(handshell, true);
        co_await seconds(once * kShellInShare);
        // Reserve and tube change together after the wait, so a reload cut off before this point
        // has not cost the reserve that shell.
        ammo -= 1;
        currentammo += 1;
        show(handshell, false);
        if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
        co_await seconds(once * (1.0f - kShellInShare));
    }
    // The closing pump.
    playOn(myAudioSource, reloadlastSound, 1.0f);
    playClip(reloadlastAnim);
    startSequence(ejectshell(shellPos, kClosingCaseDelayFactor * shellejectdelay));
    co_await seconds(clipLength(reloadlastAnim));
    endReload();
}
