/*
 * Keeps one accumulated tilt angle, `rotationY`, and rebuilds the target rotation from it each
 * frame. Look input, recoil, kickback and sway all add to that angle, and the view is then eased
 * towards the result. Start must have stored the resting rotation first, since each target is
 * measured from it.
 */
#include "game/player/camerarotate.h"
#include "game/core/controlnames.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/controls.h"
#include "engine/objects/sceneobject.h"
#include "engine/time/time.h"
#include "game/player/autoaiming.h"
#include "game/player/playernames.h"
#include "game/player/playerrotate.h"

using namespace engine;

namespace {
// Degrees of kick per unit of recoil and second of frame time.
constexpr float kRecoilRate = 20.0f;
}  // namespace

const engine::FieldTable& CameraRotate::publishedFields() {
    using C = CameraRotate;
    static const engine::FieldTable table = engine::publish<C>({
        {LookController::publishedFields()},
        FPS_FIELD(C, sensitivityY),
        FPS_FIELD(C, minimumY),
        FPS_FIELD(C, maximumY),
        FPS_FIELD(C, rotationY),
        FPS_FIELD(C, aimSens),
        FPS_FIELD(C, normalSens),
        FPS_FIELD(C, smooth),
        FPS_FIELD(C, stop),
        FPS_FIELD(C, offsetY),
        FPS_FIELD(C, totalOffsetY),
        FPS_FIELD(C, resetSpeed),
        FPS_FIELD(C, resetDelay),
        FPS_FIELD(C, maxKickback),
        FPS_FIELD(C, smoothFactor),
        FPS_FIELD(C, tRotation),
        FPS_FIELD(C, idleSway),
        FPS_FIELD(C, originalRotation),
    });
    return table;
}

CameraRotate::CameraRotate() {
    operation("dorecoil", [this](const Value& v) { dorecoil(v.asFloat()); });
}

void CameraRotate::start() { originalRotation = transform().localRotation(); }

// A recoil of 3 in a frame of 0.02 seconds adds 3 x 0.02 x 20 = 1.2 degrees.
void CameraRotate::dorecoil(float recoil) { rotationY += recoil * Time::deltaTime() * kRecoilRate; }

void CameraRotate::update() {
    const float dt = Time::deltaTime();

    sensitivityY = look::sensitivity(aimSens, normalSens);
    idleSway = look::aiming() ? 0.0f : kIdleSway;
    rotationY += Controls::axis(controlnames::kLookY) * sensitivityY;

    // Recovery never exceeds the kick still outstanding, so the view cannot sink below where the
    // kickback began.
    float recovery = clamp(resetSpeed * dt, 0.0f, totalOffsetY);
    // No kick is taken back while the delay runs.
    if (resetDelay > 0) {
        resetDelay = std::max(resetDelay - dt, 0.0f);
        recovery = 0;
    }
    if (totalOffsetY < maxKickback) {
        totalOffsetY += offsetY;
    } else {
        // Once the kick reaches its cap it stops growing, and the remaining delay halves each
        // frame to bring recovery on sooner.
        resetDelay /= 2;
        offsetY = 0;
    }
    // The limits apply before this frame's kick, recovery and sway, which may pass them until the
    // next clamp.
    rotationY = PlayerRotate::ClampAngle(rotationY, minimumY, maximumY) + offsetY - recovery;
    totalOffsetY = std::max(totalOffsetY - recovery, 0.0f);
    rotationY += static_cast<float>(std::sin(Time::time())) * idleSway;

    tRotation = originalRotation * Quat::angleAxis(rotationY, Vec3::left());
    const AutoAiming* assist = getComponent<AutoAiming>();
    // During a lock the angle and target are still kept up to date, but the transform is left to
    // the aim assistance.
    if (assist && assist->locked) return;
    const Vec3 eased =
        slerp(transform().localRotation(), tRotation, look::easeStep(totalOffsetY, smoothFactor, dt)).eulerAngles();
    // Only the pitch is taken from the eased rotation; yaw and roll keep their present values.
    const Vec3 current = transform().localEulerAngles();
    transform().setLocalEulerAngles({eased.x, current.y, current.z});
}
