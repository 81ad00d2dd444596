/*
 * Fires single shots and reloads a whole clip at once, using one bolt clip for both. setfire()
 * waits out the fire clip before it works the bolt and ejects the case. reload() starts two
 * sequences side by side: one refills at half the reload clip and ends with the bolt, the other
 * hides the magazine for that same half.
 */
#include "game/weapons/sniper.h"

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
// Shared by the refill and the hidden magazine so that they end together: a 3 s reload clip gives
// 1.5 s for both.
constexpr float kHalf = 0.5f;
}

const engine::FieldTable& Sniper::publishedFields() {
    using C = Sniper;
    static const engine::FieldTable table = engine::publish<C>({
        {GunBase::hitScanFields()},
        FPS_FIELD(C, fireAudioSource),
        FPS_FIELD(C, fireAnimSpeed),
        FPS_FIELD(C, reloadSound),
        FPS_FIELD(C, ejectshellAnim),
        FPS_FIELD(C, muzzle),
        FPS_FIELD(C, muzzlesmoke),
        FPS_FIELD(C, shellPos),
        FPS_FIELD(C, clipShell),
    });
    return table;
}

Sniper::Sniper() {
    // The scene sets the rifle's pose speed; at 0 its poses never move.
    speed = 0.0f;
    operation("fire", [this](const Value&) { fire(); });
    operation("reload", [this](const Value&) { reload(); });
}

void Sniper::onEnable() {
    GunBase::onEnable();
    // A flag left set by an interrupted reload would make reload() refuse from then on.
    isreloading = false;
}

void Sniper::onstart() {
    if (!beginDraw(true)) return;
    // Brings the magazine back in case an earlier reload was cut short while it was hidden.
    show(clipShell, true);
    drawCommon(1.0f);
}

void Sniper::fire() {
    if (!clipPlaying()) startSequence(setfire());
    if (currentammo <= 0) reload();
    doswitch();
}

Sequence Sniper::setfire() {
    // Taken before the round is spent: 2 gives a bolt stroke and leaves 1, while 1 gives none and
    // leaves the clip empty.
    const int c = currentammo;
    // The last cartridge of the clip has no bolt stroke.
    const bool bolt = c > 1;
    StrokeAhead ahead(*this, bolt);
    if (c < 1) reload();
    startSequence(flashthemuzzle(muzzle, {muzzlesmoke}, false));
    shootFrom(muzzle);
    playOn(fireAudioSource, fireSound, 1.0f, 0.9f + 0.1f * Rand::value());
    nudgeBack(-0.05f, -0.01f);
    kickView();
    playClip(fireAnim);
    currentammo -= 1;
    co_await seconds(clipLength(fireAnim));
    if (!bolt) co_return;
    playClip(ejectshellAnim);
    // Comes after the bolt clip has been started, so ahead lasts through the change from the fire
    // clip to the bolt clip.
    ahead.release();
    playOn(myAudioSource, readySound, 1.0f);
    startSequence(ejectshell(shellPos, shellejectdelay));
    co_await seconds(clipLength(ejectshellAnim));
}

void Sniper::reload() {
    if (clipPlaying() || !canreload || isreloading) return;
    const float length = clipLength(reloadAnim);
    startSequence(setreload(length));
    startSequence(hideClipShellFor(length * kHalf));
    playOn(myAudioSource, reloadSound, 1.0f);
    playClip(reloadAnim);
}

Sequence Sniper::setreload(float length) {
    beginReload();
    playOn(myAudioSource, reloadSound, 1.0f);
    playClip(reloadAnim);
    co_await seconds(length * kHalf);
    refill();
    co_await seconds(length * kHalf);
    playOn(myAudioSource, readySound, 1.0f);
    playClip(ejectshellAnim);
    // The bolt adds to the reload time: a 3 s reload clip and a 1 s bolt clip reach endReload()
    // after 4 s, with the ammo in since 1.5 s.
    co_await seconds(clipLength(ejectshellAnim));
    endReload();
}
