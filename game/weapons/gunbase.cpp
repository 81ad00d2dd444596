/*
 * Holds what the guns share: finding their partners, entering and leaving play, poses, fields of
 * view, ammunition and timed actions. The pose steps set targets and flags such as
 * `wantedrotation`, `nextField` and `canfire`, which easeFieldsOfView, rotateTowardsWanted and the
 * firing steps act on, so a derived gun fixes the order in its update. Reloads, throws and blows
 * are sequences that lock flags, wait and unlock them. A switch can stop them half-way, so
 * onDisable records what was locked and onEnable releases it. The selector keeps the reserve
 * counts between draws.
 */
#include "game/weapons/gunbase.h"
#include "game/core/controlnames.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/animation/clipplayer.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/camera.h"
#include "engine/camera/particleemitter.h"
#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/quat.h"
#include "engine/messages/messages.h"
#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/rigidbody.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "game/core/gamemanager.h"
#include "game/core/showobject.h"
#include "game/player/autofire.h"
#include "game/player/camerarotate.h"
#include "game/player/playercontroller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"
#include "game/weapons/flyingprojectile.h"
#include "game/weapons/projectileparticles.h"
#include "packages/enemyai/hitrecord.h"

using namespace engine;

namespace {
// The launchers swing back to the hip this fast after a run or a retract.
constexpr float kRecentreSeconds = 0.1f;

constexpr float kAxisHeld = 0.1f;
// At most one grenade per this many seconds of level time.
constexpr double kGrenadeInterval = 1.0;
// Share of the remaining difference closed per second: from 65 towards 40 with a 0.02 s frame, the
// first step is 25 * 2 * 0.02 = 1 degree.
constexpr float kFieldEasePerSecond = 2.0f;
// Multiplies `step`, not time, so a gun's `speed` also sets how fast it turns.
constexpr float kTurnFactorPerStep = 3.0f;
constexpr float kMuzzleFlashSeconds = 0.05f;
// The view camera dips a degree while the muzzle flashes.
constexpr float kFlashFieldOfView = 64.0f;
constexpr float kRestFieldOfView = 65.0f;
constexpr float kFullTurn = 360.0f;
constexpr Vec3 kCasePush{60, 70, 0};
constexpr Vec3 kCaseSpin{500, 20, 800};
constexpr float kCaseTurn = 90.0f;

// Has to equal the operation name GrenadeThrow registers. The message is sent without requiring a
// receiver, so a mismatch would show only as a throw with no grenade.
constexpr const char* kThrowMessage = "throwstuff";
constexpr const char* kMeleeMessage = "melee";
constexpr const char* kVibrate = "vibrate";
constexpr const char* kVibrateOff = "vibrateOff";

}  // namespace

GunBase::GunBase() { answerSelector(); }

void GunBase::answerSelector() {
    operation("doNormal", [this](const Value&) { comeUp(); });
    operation("doRetract", [this](const Value&) { goDown(); });
    operation("pickAmmo", [this](const Value& v) { takeSelectorReserve(v.asInt()); });
}

void GunBase::comeUp() { onstart(); }

void GunBase::goDown() { playClip(hideAnim); }

void GunBase::takeSelectorReserve(int reserve) { takeReserve(reserve); }

// A dry click holds the reload off (`canreload`) only while the reserve is
// empty; a reserve that arrives ends that, or the empty clip would never
// reload and every later shot would draw the clip below zero.
void GunBase::takeReserve(int reserve) {
    ammo = reserve;
    if (ammo > 0) canreload = true;
}

const engine::FieldTable& GunBase::sharedFields() {
    using C = GunBase;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, normalposition),
        FPS_FIELD(C, aimposition),
        FPS_FIELD(C, retractPos),
        FPS_FIELD(C, runposition),
        FPS_FIELD(C, runXrotation),
        FPS_FIELD(C, runYrotation),
        FPS_FIELD(C, wantedrotation),
        FPS_FIELD(C, speed),
        FPS_FIELD(C, step),
        FPS_FIELD(C, normalFOV),
        FPS_FIELD(C, aimFOV),
        FPS_FIELD(C, weaponnormalFOV),
        FPS_FIELD(C, weaponaimFOV),
        FPS_FIELD(C, nextField),
        FPS_FIELD(C, weaponnextfield),
        FPS_FIELD(C, recoil),
        FPS_FIELD(C, currentammo),
        FPS_FIELD(C, clipSize),
        FPS_FIELD(C, ammo),
        FPS_FIELD(C, readyAnim),
        FPS_FIELD(C, fireAnim),
        FPS_FIELD(C, reloadAnim),
        FPS_FIELD(C, hideAnim),
        FPS_FIELD(C, myAudioSource),
        FPS_FIELD(C, readySound),
        FPS_FIELD(C, emptySound),
        FPS_FIELD(C, fireSound),
        FPS_FIELD(C, player),
        FPS_FIELD(C, recoilCamera),
        FPS_FIELD(C, weaponcamera),
        FPS_FIELD(C, grenadethrower),
        FPS_FIELD(C, meleeweapon),
        FPS_FIELD(C, playercontrol),
        FPS_FIELD(C, cameracontroller),
        FPS_FIELD(C, myanimation),
        FPS_FIELD(C, inventory),
        FPS_FIELD(C, canaim),
        FPS_FIELD(C, canfire),
        FPS_FIELD(C, canreload),
        FPS_FIELD(C, retract),
        FPS_FIELD(C, isreloading),
        FPS_FIELD(C, selected),
        FPS_FIELD(C, playloop),
        FPS_FIELD(C, a),
        FPS_FIELD(C, b),
    });
    return table;
}

const engine::FieldTable& GunBase::hitScanFields() {
    using C = GunBase;
    static const engine::FieldTable table = engine::publish<C>({
        {sharedFields()},
        FPS_FIELD(C, projectilecount),
        FPS_FIELD(C, inaccuracy),
        FPS_FIELD(C, spreadNormal),
        FPS_FIELD(C, spreadAim),
        FPS_FIELD(C, force),
        FPS_FIELD(C, damage),
        FPS_FIELD(C, range),
        FPS_FIELD(C, shell),
        FPS_FIELD(C, shellejectdelay),
        FPS_FIELD(C, rayfirer),
        FPS_FIELD(C, weaponfirer),
    });
    return table;
}

// A derived gun that overrides this has to call it, or its partners stay unset and the steps that
// test for them quietly do nothing.
void GunBase::awake() {
    if (rayfirer) weaponfirer = rayfirer->getComponent<RaycastFire>();
    if (player) playercontrol = player->getComponent<PlayerController>();
    if (recoilCamera) cameracontroller = recoilCamera->getComponent<CameraRotate>();
    myanimation = getComponent<ClipPlayer>();
}

void GunBase::start() {
    // The rounds loaded at the start define a full clip, whatever `clipSize` held before: 30
    // loaded means later refills go up to 30.
    clipSize = currentammo;
    hipTargets();
    if (myanimation) myanimation->stop();
    onstart();
}

void GunBase::onEnable() {
    restoreAfterCutOff();
    leaveRetractIfCutOff();
}

// Relies on the flags of the interrupted sequence still standing, since they tell what was cut
// off. A derived gun may clear `isreloading` or `retract` only after this call.
void GunBase::onDisable() {
    if (isreloading) {
        reloadCutOff_ = true;
        // The carried weapons share it: the next one drawn gives back what this reload held.
        if (WeaponSelector* selector = player ? player->getComponent<WeaponSelector>() : nullptr) {
            selector->cutReload.pending = true;
            // Or-ed, so a second cut reload without the indicator does not forget one left showing
            // by an earlier reload.
            selector->cutReload.indicator = selector->cutReload.indicator || usesReloadingIndicator_;
        }
    }
    retractCutOff_ = retract;
    // A throw or a blow cut off here never reaches the step that puts its arm
    // away; an arm left out would also refuse every later blow (a blow does
    // not start while the melee arm is out).
    if (retract) {
        show(grenadethrower, false);
        show(meleeweapon, false);
    }
}

// Settles two separate debts: `reloadCutOff_` belongs to this gun and restores its own aiming,
// while `cutReload` sits in the selector and is settled by whichever gun is enabled next. Clearing
// it at once keeps another gun from lifting the locks of a later reload.
void GunBase::restoreAfterCutOff() {
    if (reloadCutOff_) {
        reloadCutOff_ = false;
        canaim = true;
    }
    WeaponSelector* selector = player ? player->getComponent<WeaponSelector>() : nullptr;
    if (!selector || !selector->cutReload.pending) return;
    const bool indicator = selector->cutReload.indicator;
    selector->cutReload = {};
    selector->canswitch = true;
    if (auto* body = player->getComponent<PlayerController>()) body->canclimb = true;
    if (indicator) showReloadingIndicator(false);
}

// A grenade throw or a blow cut off by a switch would leave the gun retracted for good.
void GunBase::leaveRetractIfCutOff() {
    if (!retractCutOff_) return;
    retractCutOff_ = false;
    retract = false;
    canaim = true;
    canfire = true;
}

// --- controls

bool GunBase::held(const char* button) { return Controls::button(button); }

bool GunBase::fireHeld() {
    return Controls::button(controlnames::kFire) || Controls::axis(controlnames::kFire) > kAxisHeld;
}

// buttonDown lasts one frame, but the axis test stays true while deflected, so callers must cope
// with the press repeating on the following frames.
bool GunBase::aimPressedThisFrame() {
    return Controls::buttonDown(controlnames::kAim) || Controls::axis(controlnames::kAim) > kAxisHeld;
}

bool GunBase::aimHeld() {
    return Controls::button(controlnames::kAim) || Controls::axis(controlnames::kAim) > kAxisHeld;
}

bool GunBase::running() const { return playercontrol && playercontrol->running; }

void GunBase::countAimOut() {
    b += 1;
    a = 0;
    Log::info(kAimOutLine);
}

// `PlaySound` remembers that the aim-in sound was played, so a press lasting several frames sounds
// once; leaveAimedStance clears it for the next time.
void GunBase::enterAimedStance(float volume) {
    if (!PlaySound) {
        PlaySound = true;
        playOn(myAudioSource, zoomOut, volume);
    }
    recoilCheck = true;
}

void GunBase::leaveAimedStance(float volume) {
    if (PlaySound) {
        PlaySound = false;
        playOn(myAudioSource, zoomIn, volume);
    }
    recoilCheck = false;
}

// Call this only while running() holds: `playercontrol` is used without a null test when the fire
// control ends the run. The wanted rotation is set outright, and rotateTowardsWanted does the
// smoothing.
void GunBase::runPose() {
    canaim = false;
    canfire = false;
    moveTowards(runposition, step);
    wantedrotation = {runXrotation, runYrotation, runZrotation};
    hipTargets();
    if (fireHeld()) {
        Log::info(kFireWhileRunningLine);
        canfire = true;
        wantedrotation = {};
        playercontrol->running = false;
    }
}

void GunBase::restPose() {
    canfire = true;
    wantedrotation = {};
    // Run and retract leave `canaim` false, so the tween starts on the first rest frame and not on
    // every one.
    if (!canaim) {
        animateTo(normalposition, kRecentreSeconds);
        canaim = true;
        Log::info(kRecentredLine);
    }
}

void GunBase::retractPose(float distance) {
    canaim = false;
    canfire = false;
    moveTowards(retractPos, distance);
    hipTargets();
}

// `a` outranks `b`. With `a` 1 the gun counts as aimed; with `a` 0 and `b` 1 it is back at the
// hip; with both 0 nothing changes.
void GunBase::commitAimToggle() {
    if (a > 0) {
        selected = false;
    } else if (b > 0) {
        selected = true;
        playloop = false;
    }
}

bool GunBase::autoFireOn() const {
    const AutoFire* autoFire = engine::Shared::get<AutoFire>();
    return autoFire && autoFire->fire;
}

// --- shared steps

bool GunBase::clipPlaying() const { return strokesAhead_ > 0 || (myanimation && myanimation->isPlaying()); }

// While one of these is held, clipPlaying reports true even with no clip running, so steps that
// ask it wait. `held_` lets release be called twice and still lower the count once.
GunBase::StrokeAhead::StrokeAhead(GunBase& gun, bool ahead) : gun_(gun), held_(ahead) {
    if (held_) ++gun_.strokesAhead_;
}

void GunBase::StrokeAhead::release() {
    if (!held_) return;
    held_ = false;
    --gun_.strokesAhead_;
}

float GunBase::clipLength(const std::string& clip) const { return myanimation ? myanimation->length(clip) : 0.0f; }

void GunBase::playClip(const std::string& clip, float clipSpeed) {
    if (!myanimation || clip.empty()) return;
    myanimation->setSpeed(clip, clipSpeed);
    myanimation->play(clip);
}

void GunBase::easeFieldsOfView() {
    const float t = clamp01(kFieldEasePerSecond * Time::deltaTime());
    if (Camera* main = Camera::main()) main->fieldOfView += (nextField - main->fieldOfView) * t;
    if (weaponcamera) weaponcamera->fieldOfView += (weaponnextfield - weaponcamera->fieldOfView) * t;
}

void GunBase::hipTargets() {
    nextField = normalFOV;
    weaponnextfield = weaponnormalFOV;
}

void GunBase::aimTargets() {
    nextField = aimFOV;
    weaponnextfield = weaponaimFOV;
}

void GunBase::writeClipToSelector() {
    if (inventory) inventory->currentammo = currentammo;
}

void GunBase::copySpreadToHitResolution() {
    if (weaponfirer) weaponfirer->takeSpread(inaccuracy);
}

// Looks the component up again when awake found none, then hands over the whole shot. Between
// draws copySpreadToHitResolution refreshes the spread alone.
void GunBase::copyShotToHitResolution() {
    if (!weaponfirer && rayfirer) weaponfirer = rayfirer->getComponent<RaycastFire>();
    if (!weaponfirer) return;
    weaponfirer->takeShot(RaycastFire::Shot{range, force, damage, projectilecount, inaccuracy});
}

void GunBase::moveTowards(Vec3 target, float distance) {
    transform().setLocalPosition(engine::moveTowards(transform().localPosition(), target, distance));
}

void GunBase::animateTo(Vec3 target, float seconds) { Tween::moveLocal(transform(), target, seconds); }

// Normalised linear blend of the two rotations, not a spherical one.
void GunBase::rotateTowardsWanted() {
    const float t = clamp01(kTurnFactorPerStep * step);
    Quat from = transform().localRotation();
    Quat to = Quat::euler(wantedrotation);
    // A quaternion and its negative are the same rotation; with a negative dot product the blend
    // would go the long way round.
    if (dot(from, to) < 0) to = Quat{-to.x, -to.y, -to.z, -to.w};
    const Quat blend{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t,
                     from.w + (to.w - from.w) * t};
    // Blending shortens the quaternion: half-way between rotations 90 degrees apart its length is
    // about 0.92, so it has to be scaled back to 1.
    transform().setLocalRotation(blend.normalized());
}

// Returns true as long as a throw is asked for and possible, even when the interval holds it back,
// so the caller drops the scope either way. The time of the last throw sits in the selector, which
// makes the limit hold across weapons: after a throw at 12.0 s, one asked for at 12.6 s starts
// just past 13.0 s if the control is still held.
bool GunBase::grenadeStep(bool backToHipAfter) {
    if (!held(controlnames::kThrowGrenade) || clipPlaying() || !canfire || !inventory || inventory->grenade <= 0)
        return false;
    if (Time::timeSinceLevelLoad() > inventory->lastGrenade + kGrenadeInterval) {
        inventory->lastGrenade = static_cast<float>(Time::timeSinceLevelLoad());
        startSequence(setThrowGrenade(backToHipAfter));
    }
    return true;
}

void GunBase::meleeStep() {
    if (held(controlnames::kMelee) && !clipPlaying() && canfire) startSequence(setMelee());
}

// For an empty gun. Letting go of the trigger gives `canreload` back; while it is held, a silent
// source clicks, and `clickRearmsOnPlay` decides whether a sounding one already allows a reload.
void GunBase::dryStep(bool fireControl, bool clickRearmsOnPlay) {
    canfire = false;
    canreload = false;
    if (!fireControl) {
        canreload = true;
    } else if (myAudioSource && myAudioSource->isPlaying()) {
        if (clickRearmsOnPlay) canreload = true;
    } else if (myAudioSource && emptySound) {
        myAudioSource->playOneShot(emptySound);
    }
}

void GunBase::showCrosshair(bool on) {
    if (inventory) inventory->showAIM(on);
}

void GunBase::crosshairTrigger(bool shotAttempted) {
    if (!inventory || !inventory->AIM) return;
    if (auto* animator = inventory->AIM->getComponent<Animator>())
        animator->setTrigger(shotAttempted ? kVibrate : kVibrateOff);
}

void GunBase::showReloadingIndicator(bool on) {
    if (GameManager* gm = engine::Shared::get<GameManager>()) show(gm->reloading, on);
}

void GunBase::setLauncherFiring(bool on) {
    if (ProjectileParticles* launcher = engine::Shared::get<ProjectileParticles>()) launcher->firing = on;
}

void GunBase::launchVisibleProjectile() {
    if (ProjectileParticles* launcher = engine::Shared::get<ProjectileParticles>()) {
        launcher->Fire();
        launcher->firing = true;
    }
}

// The origin can be set on the copy because FlyingProjectile reads `attacker` and `weapon` only
// when it lands, not in its awake.
void GunBase::launchProjectile(const Template& projectile, const Transform& at) {
    SceneObject* copy = instantiate(projectile, at.position(), at.rotation());
    if (auto* flight = copy ? copy->getComponent<FlyingProjectile>() : nullptr) {
        flight->attacker = RaycastFire::shooterRecord();
        flight->weapon = inventory ? inventory->currentweapon : enemyai::HitRecord::kNoWeapon;
    }
}

void GunBase::kickView() {
    if (cameracontroller) cameracontroller->dorecoil(recoil);
}

void GunBase::nudgeBack(float nearest, float farthest) {
    Vec3 p = transform().localPosition();
    p.z += Rand::range(nearest, farthest);
    transform().setLocalPosition(p);
}

void GunBase::playOn(const Ref<AudioSource>& source, const AudioClip& clip, float volume, float pitch) {
    if (!source || !clip) return;
    source->setPitch(pitch);
    source->playOneShot(clip, volume);
}

void GunBase::refill() {
    // The smaller of the two, so the reserve cannot go below zero: a 30-round clip with 12 in
    // reserve loads 12 and leaves 0; with 50 it loads 30 and leaves 20.
    const int taken = std::min(clipSize, ammo);
    currentammo = taken;
    ammo -= taken;
    // Keeps the selector's count in line with `ammo`, since the next draw reads it back through
    // takeReserveFromSelector.
    if (inventory) inventory->UpdateCurrentWeaponAmmo(ammo);
}

// The gun supplies `shoot`, which is called on every frame the trigger is held, so any limit on
// the rate of fire has to come from inside it.
void GunBase::automaticFiringStep(const std::function<void()>& shoot) {
    if (!isreloading && canfire) {
        showCrosshair(weaponnextfield != weaponaimFOV);
        const bool trigger = fireHeld() || autoFireOn();
        if (trigger) shoot();
        crosshairTrigger(trigger);
    }
    if (isreloading || !canfire) showCrosshair(false);
}

void GunBase::shootFrom(const Ref<SceneObject>& barrel) {
    if (!weaponfirer) return;
    weaponfirer->fireFrom(barrel ? &barrel->transform() : nullptr);
}

// The locks set here on the player and the selector are lifted by endReload, or by
// restoreAfterCutOff when a switch cuts the reload; a new lock needs both.
void GunBase::beginReload() {
    if (playercontrol) playercontrol->canclimb = false;
    if (inventory) inventory->canswitch = false;
    isreloading = true;
    canaim = false;
}

void GunBase::endReload() {
    isreloading = false;
    canaim = true;
    if (inventory) inventory->canswitch = true;
    if (playercontrol) playercontrol->canclimb = true;
}

// `share` is the part of the clip before the rounds arrive: for 2 s and 0.75 they come at 1.5 s
// and the locks lift at 2 s. Cut off before the refill, the gun keeps its old clip and reserve.
Sequence GunBase::timedRefill(float length, float share, bool hideIndicatorAtEnd) {
    beginReload();
    co_await seconds(length * share);
    refill();
    co_await seconds(length * (1.0f - share));
    endReload();
    if (hideIndicatorAtEnd) showReloadingIndicator(false);
}

Sequence GunBase::hideClipShellFor(float wait) {
    show(clipShell, false);
    co_await seconds(wait);
    show(clipShell, true);
}

// The inventory is looked up before the crosshair call, which does nothing without it. False tells
// the caller to skip the rest, as drawCommon would set `canaim` and `canfire` in the middle of a
// reload.
bool GunBase::beginDraw(bool hitScan) {
    stopSounds();
    if (hitScan) copyShotToHitResolution();
    findInventoryOnce();
    showCrosshair(false);
    if (myanimation) myanimation->stop();
    return !isreloading;
}

void GunBase::stopSounds() {
    if (myAudioSource) myAudioSource->stop();
    if (fireAudioSource) fireAudioSource->stop();
}

void GunBase::findInventoryOnce() {
    // The first lookup reports this gun's own reserve to the selector before a count is read back;
    // later draws only read.
    if (!inventory && player) {
        inventory = player->getComponent<WeaponSelector>();
        if (inventory) inventory->InitCurrentWeaponAmmo(ammo);
    }
    takeReserveFromSelector();
}

// The selector counts every weapon's reserve, also the cartridges picked up
// for this one while it was put away (those reach no gun); the draw takes
// them, or the next reload would write the smaller count over them.
void GunBase::takeReserveFromSelector() {
    if (!inventory) return;
    const auto& weapons = inventory->Weapons;
    // Bounded by both lists, since their lengths may differ. The gun finds its own slot by
    // comparing transforms, and a negative count is passed over, leaving `ammo` as it was.
    for (size_t i = 0; i < weapons.size() && i < inventory->WeaponsAmmo.size(); ++i) {
        if (weapons[i].get() != &transform()) continue;
        if (inventory->WeaponsAmmo[i] >= 0) takeReserve(inventory->WeaponsAmmo[i]);
        return;
    }
}

void GunBase::drawCommon(float readyVolume) {
    if (myanimation) myanimation->stop();
    playOn(myAudioSource, readySound, readyVolume);
    playClip(readyAnim);
    canaim = true;
    canfire = true;
}

// --- sequences

Sequence GunBase::setThrowGrenade(bool backToHipAfter) {
    canfire = false;
    retract = true;
    const Ref<SceneObject> thrower = grenadethrower;
    float length = 0.0f;
    if (thrower) {
        thrower->setActive(true);
        broadcastMessage(*thrower, kThrowMessage, {}, SendOptions::DontRequireReceiver);
        if (auto* clips = thrower->getComponent<ClipPlayer>()) length = clips->defaultLength();
    }
    co_await seconds(length);
    retract = false;
    canaim = true;
    canfire = true;
    show(thrower, false);
    if (backToHipAfter) animateTo(normalposition, 1.0f);
}

Sequence GunBase::setMelee() {
    const Ref<SceneObject> arm = meleeweapon;
    // Tested before any flag changes, so a refused blow leaves the gun's state alone.
    if (!arm || arm->activeSelf()) co_return;
    retract = true;
    canfire = false;
    arm->setActive(true);
    broadcastMessage(*arm, kMeleeMessage, {}, SendOptions::DontRequireReceiver);
    const auto* clips = arm->getComponent<ClipPlayer>();
    co_await seconds(clips ? clips->defaultLength() : 0.0f);
    retract = false;
    canaim = true;
    canfire = true;
    show(arm, false);
}

// The arguments are taken by value because the sequence outlives the call; a reference to a
// caller's temporary would dangle after a wait.
Sequence GunBase::flashthemuzzle(Ref<SceneObject> flash, std::vector<Ref<ParticleEmitter>> smoke, bool fovKick) {
    const Ref<Camera> view = rayfirer ? rayfirer->getComponent<Camera>() : nullptr;
    if (fovKick && view) view->fieldOfView = kFlashFieldOfView;
    for (const auto& s : smoke)
        if (s) s->emit(1);
    if (flash) {
        flash->transform().setLocalRotation(Quat::euler(0, 0, Rand::value() * kFullTurn));
        flash->setActive(true);
    }
    co_await seconds(kMuzzleFlashSeconds);
    show(flash, false);
    if (fovKick && view) view->fieldOfView = kRestFieldOfView;
}

Sequence GunBase::ejectshell(Ref<Transform> port, float delay) {
    co_await seconds(delay);
    if (!port || !shell) co_return;
    const Ref<SceneObject> copy = instantiate(shell, port->position(), port->rotation());
    co_await nextFrame();
    if (!copy) co_return;
    if (auto* body = copy->getComponent<Rigidbody>()) {
        body->addRelativeForce(kCasePush, ForceMode::Force);
        body->addRelativeTorque(kCaseSpin, ForceMode::Force);
    }
    copy->transform().setRotation(transform().localRotation() *
                                  Quat::angleAxis(Rand::range(-kCaseTurn, kCaseTurn), Vec3::up()));
}

// The plain counterpart of ejectshell: the case appears at once and gets no push or spin from
// here.
void GunBase::dropCase(Transform& port) {
    if (shell) instantiate(shell, port.position(), port.rotation());
}
