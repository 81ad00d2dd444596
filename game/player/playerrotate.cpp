/*
 * Accumulates look input and kickback into one yaw angle, builds a target rotation from it on top
 * of a base rotation, and eases the body toward that target each frame. The base comes from the
 * body's rotation at start, from a placement, or from the ladder being climbed. The look helpers
 * hold the aim, easing and cursor rules that update relies on.
 */
#include "game/player/playerrotate.h"
#include "game/core/controlnames.h"

#include <algorithm>

#include "engine/controls/controls.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "engine/ui/modaloverlay.h"
#include "game/player/autoaiming.h"
#include "game/player/playernames.h"

using namespace engine;

namespace look {

bool aiming() { return Controls::button(controlnames::kAim); }

float sensitivity(float aimSens, float normalSens) { return aiming() ? aimSens : normalSens; }

// With a smoothFactor of 2 and dt of 0.02, no offset gives a share of 0.25, and an offset of 1 or
// more gives 0.5. smoothFactor must be at least 1 to keep the clamp's bounds in order.
float easeStep(float totalOffset, float smoothFactor, float dt) {
    // The easing rate per second at a smoothing factor of 1.
    constexpr float kEaseRate = 25.0f;
    return clamp(totalOffset * smoothFactor, 1.0f, smoothFactor) * dt * kEaseRate / smoothFactor;
}

void holdCursor(bool captured) {
    Controls::setCursorLock(captured ? CursorLock::Locked : CursorLock::None);
    Controls::setCursorVisible(!captured);
}

}  // namespace look

namespace {

constexpr float kFullTurn = 360.0f;

// A frozen game (paused, or a result panel's freeze) and an open overlay want
// the pointer; so does a body that is away, which is onDisable's.
bool playing() { return Time::timeScale() > 0 && !ModalOverlay::anyShown(); }

}  // namespace

const engine::FieldTable& PlayerRotate::publishedFields() {
    using C = PlayerRotate;
    static const engine::FieldTable table = engine::publish<C>({
        {LookController::publishedFields()},
        FPS_FIELD(C, sensitivityX),
        FPS_FIELD(C, minimumX),
        FPS_FIELD(C, maximumX),
        FPS_FIELD(C, rotationX),
        FPS_FIELD(C, aimSens),
        FPS_FIELD(C, normalSens),
        FPS_FIELD(C, climbing),
        FPS_FIELD(C, smooth),
        FPS_FIELD(C, stop),
        FPS_FIELD(C, offsetX),
        FPS_FIELD(C, totalOffsetX),
        FPS_FIELD(C, resetSpeed),
        FPS_FIELD(C, resetDelay),
        FPS_FIELD(C, maxKickback),
        FPS_FIELD(C, smoothFactor),
        FPS_FIELD(C, tRotation),
        FPS_FIELD(C, ladderforward),
        FPS_FIELD(C, originalRotation),
        FPS_FIELD(C, ladderrotation),
        FPS_FIELD(C, aim_Assist),
    });
    return table;
}

// Within limits of -360 and 360, 370 becomes 10, but 800 becomes 440 and is then cut to 360.
float PlayerRotate::ClampAngle(float angle, float min, float max) {
    if (angle < -kFullTurn) angle += kFullTurn;
    if (angle > kFullTurn) angle -= kFullTurn;
    return clamp(angle, min, max);
}

void PlayerRotate::start() { originalRotation = transform().localRotation(); }

// rotationX is kept, so yaw already accumulated is applied on top of the new base.
void PlayerRotate::faceFrom(Quat localRotation) {
    originalRotation = localRotation;
    tRotation = originalRotation * Quat::angleAxis(rotationX, Vec3::up());
}

void PlayerRotate::onDisable() {
    stop = true;
    look::holdCursor(false);
}

void PlayerRotate::update() {
    const float dt = Time::deltaTime();
    stop = !playing();
    look::holdCursor(!stop);

    // Overwritten each frame, so a lasting change belongs in aimSens or normalSens.
    sensitivityX = look::sensitivity(aimSens, normalSens);
    const float turn = Controls::axis(controlnames::kLookX) * sensitivityX;
    rotationX += turn;

    float recovery =
        totalOffsetX > 0 ? clamp(resetSpeed * dt, 0.0f, totalOffsetX) : clamp(-resetSpeed * dt, totalOffsetX, 0.0f);
    if (resetDelay > 0) {
        resetDelay = std::max(resetDelay - dt, 0.0f);
        recovery = 0;
    }
    // A zero kick has no sign to flip; skipping the draw keeps everyone
    // else's random sequence the same while the kickback is inert.
    if (offsetX != 0 && Rand::value() < 0.5f) offsetX = -offsetX;
    // The bounds are strict, so a maxKickback of 0 never lets a kick accumulate here.
    if (-maxKickback < totalOffsetX && totalOffsetX < maxKickback) totalOffsetX += offsetX;
    else resetDelay /= 2;
    rotationX = ClampAngle(rotationX, minimumX, maximumX) + offsetX - recovery;
    // A negative turn pays off part of the accumulated kick, so recovery does not take it back
    // again: 3 with a turn of -2 leaves 1.
    if (turn < 0) totalOffsetX += turn;
    totalOffsetX = std::max(totalOffsetX - recovery, 0.0f);

    if (climbing) {
        // Face the ladder and count the yaw afresh from there.
        ladderrotation = Quat::lookRotation(ladderforward, Vec3::up());
        rotationX = 0;
        tRotation = ladderrotation;
        originalRotation = ladderrotation;
    } else {
        tRotation = originalRotation * Quat::angleAxis(rotationX, Vec3::up());
    }

    // The yaw and target above have already moved on, so the body eases to them once the lock
    // ends.
    if (aim_Assist && aim_Assist->locked) return;
    transform().setLocalRotation(
        slerp(transform().localRotation(), tRotation, look::easeStep(totalOffsetX, smoothFactor, dt)));
}
