#include "game/player/playercontroller.h"
#include "game/core/controlnames.h"
#include "packages/enemyai/enemynames.h"

#include <cmath>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/app/application.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/camera.h"
#include "engine/camera/focusblur.h"
#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/physics.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rawimage.h"
#include "engine/ui/text.h"
#include "game/core/gameevents.h"
#include "game/core/showobject.h"
#include "game/player/playernames.h"
#include "game/player/playerrotate.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"

using namespace engine;
using playermotion::normalizeOrZero;

namespace {

// Virtual controls read by the body.
using controlnames::kCrouch;
using controlnames::kCrouchAim;
using controlnames::kHighJump;
using controlnames::kJump;
using controlnames::kRun;

// Parameters of the weapon and head animators.
// A hit shakes an attached controller, harder the more it takes, at most for a full health bar.
constexpr float kHurtRumblePerDamage = 0.02f;
constexpr float kHurtRumbleSeconds = 0.25f;
// Parameters of the weapon and head animators.
constexpr const char* kJumpParam = "jump";
constexpr const char* kGroundedParam = "grounded";
constexpr const char* kSpeedParam = "speed";
constexpr float kAnimatorDampStep = 0.1f;

constexpr const char* kWaitOperation = "wait";
constexpr const char* kCrouchLog = "crouching";

// Below this share of the current speed the body counts as standing still.
constexpr float kMovingShare = 0.1f;
// Forward speed (local units per second) from which the run may start.
constexpr float kRunStartSpeed = 0.5f;
// Closer than this to the ladder line the body is no longer pulled to it.
constexpr float kLadderPullSlack = 0.05f;
// Length of the upward ray in crouchcheck, a little more than the default standing height of 2.
constexpr float kHeadroom = 2.2f;
constexpr float kCameraEaseRate = 4.0f;
constexpr float kLandingSoundGap = 0.8f;
// How far under its feet a body just placed looks for the floor it stands on.
constexpr float kSettleReach = 0.1f;
constexpr float kPainFlashSeconds = 0.2f;
constexpr float kRunPitchMin = 0.8f;
constexpr float kRunPitchMax = 1.3f;
constexpr float kHurtPitchBase = 0.9f;
constexpr float kHurtPitchSpread = 0.1f;
// Health shown on the HUD: a tenth of the hit points, the bar full at 100.
constexpr float kHealthDisplayDivisor = 10.0f;
constexpr float kHealthBarFull = 100.0f;

// Nearest whole number, a half going to the even neighbour.
float roundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace

const engine::FieldTable& PlayerController::publishedFields() {
    using C = PlayerController;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, respondstoInput),
        FPS_FIELD(C, mycamera),
        FPS_FIELD(C, reference),
        FPS_FIELD(C, jumpHeight),
        FPS_FIELD(C, specialJumpHeight),
        FPS_FIELD(C, jumpinterval),
        FPS_FIELD(C, nextjump),
        FPS_FIELD(C, maxhitpoints),
        FPS_FIELD(C, hitpoints),
        FPS_FIELD(C, regen),
        FPS_FIELD(C, healthtext),
        FPS_FIELD(C, healthBar),
        FPS_FIELD(C, hurtsounds),
        FPS_FIELD(C, painflashtexture),
        FPS_FIELD(C, gravity),
        FPS_FIELD(C, speed),
        FPS_FIELD(C, normalspeed),
        FPS_FIELD(C, runspeed),
        FPS_FIELD(C, crouchspeed),
        FPS_FIELD(C, crouchHeight),
        FPS_FIELD(C, normalHeight),
        FPS_FIELD(C, crouching),
        FPS_FIELD(C, camerahighposition),
        FPS_FIELD(C, cameralowposition),
        FPS_FIELD(C, cameranextposition),
        FPS_FIELD(C, cameranewpositionY),
        FPS_FIELD(C, dampTime),
        FPS_FIELD(C, paintrue),
        FPS_FIELD(C, forward),
        FPS_FIELD(C, right),
        FPS_FIELD(C, moveDirection),
        FPS_FIELD(C, localvelocity),
        FPS_FIELD(C, targetDirection),
        FPS_FIELD(C, targetVelocity),
        FPS_FIELD(C, climbladder),
        FPS_FIELD(C, ladderRotation),
        FPS_FIELD(C, ladderposition),
        FPS_FIELD(C, ladderforward),
        FPS_FIELD(C, climbdirection),
        FPS_FIELD(C, climbspeed),
        FPS_FIELD(C, canclimb),
        FPS_FIELD(C, addVector),
        FPS_FIELD(C, running),
        FPS_FIELD(C, canrun),
        FPS_FIELD(C, canrun2),
        FPS_FIELD(C, myAudioSource),
        FPS_FIELD(C, myAudioSource2),
        FPS_FIELD(C, walkloop),
        FPS_FIELD(C, runloop),
        FPS_FIELD(C, crouchloop),
        FPS_FIELD(C, climbloop),
        FPS_FIELD(C, jumpclip),
        FPS_FIELD(C, landclip),
        FPS_FIELD(C, falldamage),
        FPS_FIELD(C, airTime),
        {"falltreshold", &C::fallThreshold},
        FPS_FIELD(C, prevGrounded),
        FPS_FIELD(C, weaponroot),
        FPS_FIELD(C, head),
        FPS_FIELD(C, mask),
        FPS_FIELD(C, controller),
        FPS_FIELD(C, rotatescript),
        FPS_FIELD(C, inventory),
        FPS_FIELD(C, nextcheck),
        FPS_FIELD(C, sprintButton),
        FPS_FIELD(C, AimButton),
        FPS_FIELD(C, standAttackImage),
        FPS_FIELD(C, crouchAttackImage),
        FPS_FIELD(C, AimEnable),
        FPS_FIELD(C, DamageIndicator),
        FPS_FIELD(C, MainCanvas),
        FPS_FIELD(C, aimingandcrouching),
        FPS_FIELD(C, focus),
        FPS_FIELD(C, playerDie),
        FPS_FIELD(C, rotatespeed),
        FPS_FIELD(C, smoothSpeed),
    });
    return table;
}

PlayerController::PlayerController() {
    operation(enemyai::EnemyNames::kDamageMessage, [this](const Value& v) { Damage(v.asFloat()); });
    operation("crouchcheck", [this](const Value&) { crouchcheck(); });
    operation(kWaitOperation, [this](const Value&) { wait(); });
    // From scripts and bindings the attacker is named by its scene object.
    auto byName = [this](const Value& v) -> Transform* {
        SceneObject* o = object().scene().find(v.asString());
        return o ? &o->transform() : nullptr;
    };
    operation("AttackerDirection", [this, byName](const Value& v) { AttackerDirection(byName(v)); });
    operation("ApplyHitDirection", [this, byName](const Value& v) { ApplyHitDirection(byName(v)); });
}

void PlayerController::awake() {
    reference = &createObject("playercontroller reference")->transform();
    if (weaponroot) weaponAnimator_ = weaponroot->object().getComponent<Animator>();
    if (head) headAnimator_ = head->object().getComponent<Animator>();
    controller = getComponent<CharacterMover>();
    rotatescript = getComponent<PlayerRotate>();
    inventory = getComponent<WeaponSelector>();
}

void PlayerController::start() {
    constexpr bool kIgnoreTimeScale = true;
    if (painflashtexture) painflashtexture->fadeAlpha(0.0f, 0.0f, kIgnoreTimeScale);
    speed = normalspeed;
    playerDie = false;
    cameranextposition = camerahighposition;
    settleOnGround();
}

void PlayerController::settleOnGround() {
    // The mover learns it is grounded only from a move. Without this a body
    // placed on the floor would spend its first frame airborne, and that frame
    // alone would push the first jump a whole interval past the scene start.
    const Vec3 placed = transform().position();
    controller->move(Vec3::down() * kSettleReach);
    if (!controller->isGrounded()) transform().setPosition(placed);  // placed in the air: it falls from there
    // A move of nothing, so the first frame starts at rest.
    controller->move(Vec3{});
}

void PlayerController::update() {
    // Brought back (a respawn): the next death is a death of its own.
    if (hitpoints > 0) death_.reset();
    faceCamera();
    updateAimButton();
    if (climbladder && !controller->isGrounded() && canclimb) ladderStep();
    else groundStep();
    if (hitpoints <= 0) deathHandOff();
    easeCameraHeight();
    driveAnimators();
    controller->move(moveDirection * Time::deltaTime());
    landingAndTakeOff();
    showHealth();
    painFlash();
}

void PlayerController::faceCamera() {
    reference->setRotation(Quat::euler(0, mycamera->eulerAngles().y, 0));
    forward = reference->forward();
    right = {forward.z, 0, -forward.x};
    h_ = Controls::axisRaw(controlnames::kHorizontal);
    v_ = Controls::axisRaw(controlnames::kVertical);
    localvelocity = transform().inverseTransformDirection(controller->velocity());
}

void PlayerController::updateAimButton() {
    if (running) {
        show(AimButton, false);
    } else {
        if (focus) focus->setEnabled(false);
        show(AimButton, true);
    }
}

void PlayerController::ladderStep() {
    if (inventory) inventory->hideweapons = true;
    airTime = 0;
    crouching = false;

    if (myAudioSource) {
        if (localvelocity.magnitude() / speed >= kMovingShare) {
            setLoop(climbloop);
            if (!myAudioSource->isPlaying()) {
                myAudioSource->setLoop(true);
                myAudioSource->play();
            }
        } else {
            myAudioSource->stop();
        }
    }

    Vec3 toLine = ladderposition - transform().position();
    addVector = toLine.magnitude() > kLadderPullSlack ? normalizeOrZero(toLine) : Vec3{};

    if (rotatescript) {
        rotatescript->climbing = true;
        rotatescript->ladderforward = ladderforward;
    }
    // No gravity on the ladder: the stick alone moves the body along it.
    targetDirection = normalizeOrZero(climbdirection * v_) + addVector;
    moveDirection = targetDirection * climbspeed;
}

void PlayerController::groundStep() {
    if (inventory) inventory->hideweapons = false;
    if (rotatescript) rotatescript->climbing = false;
    // Normalised, so a diagonal or a slight push moves as fast as a full one.
    targetDirection = normalizeOrZero(right * h_ + forward * v_);
    targetVelocity = targetDirection;

    if (controller->isGrounded()) groundedStep();
    else airborneStep();
    runAndSpeed();

    if (respondstoInput) {
        targetVelocity = targetDirection * speed;
        moveDirection.x = targetVelocity.x;
        moveDirection.z = targetVelocity.z;
    } else {
        moveDirection.x = 0;
        moveDirection.z = 0;
    }
}

void PlayerController::groundedStep() {
    airTime = 0;
    if (Controls::buttonDown(kCrouch)) crouchcheck();
    applyPosture();
    if (Controls::buttonDown(kCrouchAim)) {
        aimingandcrouching = !aimingandcrouching;
        Log::info(kCrouchLog);
    }

    const double now = Time::time();
    if (Controls::button(kJump) && now > nextjump) {
        jump(jumpHeight);
    } else if (Controls::button(kHighJump) && now > nextjump) {
        jump(specialJumpHeight);
    } else {
        if (weaponAnimator_) weaponAnimator_->setBool(kJumpParam, false);
        if (headAnimator_) headAnimator_->setBool(kJumpParam, false);
    }
    footsteps();
    // The vertical speed is left as it is on the ground: only a jump sets it.
}

void PlayerController::applyPosture() {
    if (crouching) {
        canrun = false;
        controller->setCenter({0, crouchHeight * 0.5f, 0});
        controller->setHeight(crouchHeight);
        canrun2 = false;
        canclimb = false;
        cameranextposition = cameralowposition;
        show(standAttackImage, false);
        show(crouchAttackImage, true);
    } else if (aimingandcrouching) {
        // Crouch speed at standing height: the capsule and the camera stay up.
        canrun2 = false;
        canclimb = false;
        running = false;
        canrun = false;
        speed = crouchspeed;
        Log::info(kCrouchLog);
    } else {
        canrun = true;
        controller->setCenter({0, normalHeight * 0.5f, 0});
        controller->setHeight(normalHeight);
        canrun2 = true;
        cameranextposition = camerahighposition;
        canclimb = true;
        show(standAttackImage, true);
        show(crouchAttackImage, false);
    }
}

void PlayerController::jump(float upwardSpeed) {
    nextjump = static_cast<float>(Time::time()) + jumpinterval;
    moveDirection.y = upwardSpeed;
    if (myAudioSource) myAudioSource->playOneShot(jumpclip);
    if (weaponAnimator_) weaponAnimator_->setBool(kJumpParam, true);
    if (headAnimator_) headAnimator_->setBool(kJumpParam, true);
    if (crouching) crouchcheck();
}

void PlayerController::footsteps() {
    if (!myAudioSource) return;
    // `speed` is still last frame's: the loop follows the gait already under way.
    if (localvelocity.magnitude() / speed >= kMovingShare) {
        const AudioClip& current = myAudioSource->clip;
        if (speed == runspeed) {
            if (current == walkloop || current == crouchloop) {
                setLoop(runloop);
                myAudioSource->setPitch(Rand::range(kRunPitchMin, kRunPitchMax));
            }
        } else if (speed == crouchspeed) {
            if (current == walkloop || current == runloop) setLoop(crouchloop);
        } else {
            setLoop(walkloop);
            myAudioSource->setPitch(1.0f);
        }
        if (!myAudioSource->isPlaying()) {
            myAudioSource->setLoop(true);
            myAudioSource->play();
        }
    } else {
        myAudioSource->pause();
    }
}

void PlayerController::airborneStep() {
    const float dt = Time::deltaTime();
    airTime += dt;
    moveDirection.y -= gravity * dt;
    // Counted from the last airborne frame, so landing starts the wait afresh.
    nextjump = static_cast<float>(Time::time()) + jumpinterval;
    if (myAudioSource) myAudioSource->pause();
}

void PlayerController::runAndSpeed() {
    show(sprintButton, localvelocity.z > kRunStartSpeed || v_ > 0);
    const bool runs = Controls::button(kRun) && canrun && canrun2 && localvelocity.z > kRunStartSpeed;
    if (runs) {
        running = true;
        speed = runspeed;
    } else if (crouching) {
        speed = crouchspeed;
        running = false;
    } else if (aimingandcrouching) {
        speed = crouchspeed;
        running = false;
        Log::info(formatFloat(speed));
    } else {
        speed = normalspeed;
        running = false;
    }
}

void PlayerController::deathHandOff() {
    GameEvents& events = GameEvents::current();
    if (!death_) {
        enemyai::HitRecord byHand;
        byHand.attacker = lastAttacker_;
        byHand.weapon = lastAttacker_ ? lastWeapon_ : enemyai::HitRecord::kNoWeapon;
        noteDeath(byHand);
    }
    const PlayerDeath death{object(), *death_};
    events.playerDied.raise(death);
    RaycastFire* fire = engine::Shared::get<RaycastFire>();

    if (events.respawnsTaken()) {
        playerDie = true;
        if (fire) {
            if (fire->currentmuzzle) fire->currentmuzzle->object().setActive(false);
            show(fire->hitEffect, false);
        }
        // The respawning mode hides the rig here, which ends this component's
        // frames until the respawn shows it again.
        events.playerRespawning.raise(death);
    } else {
        events.playerLost.raise(death);
    }
}

void PlayerController::easeCameraHeight() {
    Camera* view = Camera::main();
    if (!view) return;
    Transform& t = view->transform();
    const Vec3 p = t.localPosition();
    cameranewpositionY = p.y + (cameranextposition - p.y) * clamp(Time::deltaTime() * kCameraEaseRate, 0.0f, 1.0f);
    t.setLocalPosition({p.x, cameranewpositionY, p.z});
}

void PlayerController::driveAnimators() {
    const bool grounded = controller->isGrounded();
    const float moving = localvelocity.magnitude();
    for (const Ref<Animator>* a : {&weaponAnimator_, &headAnimator_}) {
        if (!*a) continue;
        (*a)->setBool(kGroundedParam, grounded);
        (*a)->setFloat(kSpeedParam, moving, dampTime, kAnimatorDampStep);
    }
}

void PlayerController::landingAndTakeOff() {
    const bool grounded = controller->isGrounded();
    const double now = Time::time();
    if (!prevGrounded && grounded) {
        if (airTime > fallThreshold) Damage(airTime * falldamage * 2);
        const bool footstepsPlaying = myAudioSource && myAudioSource->isPlaying();
        if (!footstepsPlaying && now > nextcheck && myAudioSource2) myAudioSource2->playOneShot(landclip);
        nextcheck = static_cast<float>(now) + kLandingSoundGap;
    }
    if (prevGrounded && !grounded && myAudioSource2) myAudioSource2->playOneShot(jumpclip);
    prevGrounded = grounded;
}

void PlayerController::showHealth() {
    const float shown = roundHalfEven(hitpoints / kHealthDisplayDivisor);
    if (healthBar) healthBar->fillAmount = shown / kHealthBarFull;
    // + 0 turns a negative zero into a plain "0".
    if (healthtext) healthtext->text = formatFloat(shown + 0.0f);
}

void PlayerController::painFlash() {
    if (!paintrue) return;
    if (painflashtexture) painflashtexture->object().setActive(true);
    // Queued again every frame until one of them has run.
    invoke(kWaitOperation, kPainFlashSeconds);
}

void PlayerController::wait() {
    if (painflashtexture) painflashtexture->object().setActive(false);
    paintrue = false;
}

void PlayerController::Damage(float damage) {
    // Damage below zero would heal past any health there is.
    if (damage < 0.0f) {
        Log::error("playercontroller: damage " + formatFloat(damage) + " is below 0; it is ignored");
        return;
    }
    paintrue = true;
    const bool footstepsPlaying = myAudioSource && myAudioSource->isPlaying();
    if (!footstepsPlaying && hitpoints >= 0) playHurtSound();
    const bool hadHitPoints = hitpoints > 0;
    hitpoints -= damage;
    if (damage > 0) App::vibrate(damage * kHurtRumblePerDamage, kHurtRumbleSeconds);
    if (hadHitPoints && hitpoints <= 0) noteDeath(landing_ ? *landing_ : enemyai::HitRecord{});
}

void PlayerController::takeHit(float damage, const enemyai::HitRecord& hit) {
    hitLanding(hit);
    Damage(damage);
    hitLanded();
}

void PlayerController::hitLanding(const enemyai::HitRecord& hit) {
    landing_ = hit;
    if (hit.attacker) {
        lastAttacker_ = hit.attacker;
        lastWeapon_ = hit.weapon;
    }
}

void PlayerController::hitLanded() { landing_.reset(); }

void PlayerController::noteDeath(const enemyai::HitRecord& cause) {
    death_ = cause;
    death_->victim = &object();
    death_->kill = true;
}

void PlayerController::playHurtSound() {
    if (!myAudioSource2 || hurtsounds.empty()) return;
    // The sound comes from entries 1 and up, and the one played moves to 0,
    // so the same sound never plays twice running. With one clip there is
    // nothing to vary: it plays each time.
    const int count = static_cast<int>(hurtsounds.size());
    const int pick = count > 1 ? Rand::range(1, count) : 0;
    myAudioSource2->clip = hurtsounds[pick];
    myAudioSource2->setPitch(kHurtPitchBase + kHurtPitchSpread * Rand::value());
    myAudioSource2->play();
    std::swap(hurtsounds[pick], hurtsounds[0]);
}

void PlayerController::crouchcheck() {
    const bool blocked = Physics::raycast(transform().position(), Vec3::up(), kHeadroom, mask).has_value();
    if (!blocked && !aimingandcrouching) crouching = !crouching;
}

void PlayerController::AttackerDirection(Transform* attacker) { ApplyHitDirection(attacker); }

void PlayerController::ApplyHitDirection(Transform* hitTransform) {
    if (!hitTransform) return;
    const Vec3 mine = transform().forward();
    const Vec3 theirs = hitTransform->forward();
    float angle = angleBetween(mine, theirs);
    if (dot(cross(mine, theirs), transform().up()) < 0) angle = -angle;
    SceneObject* arrow = instantiate(DamageIndicator, Vec3{}, Quat::euler(0, 0, -angle));
    constexpr bool kWorldPositionStays = false;
    if (arrow) arrow->transform().setParent(&MainCanvas->transform(), kWorldPositionStays);
}

void PlayerController::setLoop(const AudioClip& clip) {
    if (myAudioSource->clip == clip) return;
    myAudioSource->stop();
    myAudioSource->clip = clip;
}
