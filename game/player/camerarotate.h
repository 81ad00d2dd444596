// Tilts the view up and down from the look axis "Mouse Y", easing toward the
// target tilt each frame, with a slow breathing sway while not aiming. The
// weapons kick the view up through dorecoil and read `rotationY`.
#pragma once
#include "engine/math/quat.h"
#include "engine/objects/component.h"
#include "game/core/lookcontroller.h"

class CameraRotate : public LookController {
    FPS_COMPONENT(CameraRotate, "camerarotate")
public:
    CameraRotate();
    static const engine::FieldTable& publishedFields();

    void start() override;
    void update() override;

    // Kicks the view up by recoil x frame time x 20 degrees; the tilt limits
    // catch it in the next frame, so one frame may show it beyond them.
    void dorecoil(float recoil);

    float sensitivityY = 0.0f;
    float minimumY = -70.0f;
    float maximumY = 70.0f;
    float rotationY = 0.0f;  // accumulated tilt, degrees; positive looks up
    float aimSens = 2.0f;
    // `normalSens` (LookController) is the look speed while not aiming.
    float smooth = 0.5f;  // kept for scene files; the easing uses smoothFactor
    bool stop = false;    // kept for scene files; the body's controller owns the cursor

    // Kickback: scene values, all zero in the game, which leaves it inert.
    float offsetY = 0.0f;
    float totalOffsetY = 0.0f;
    float resetSpeed = 1.0f;
    float resetDelay = 0.0f;
    float maxKickback = 0.0f;
    float smoothFactor = 2.0f;

    engine::Quat tRotation;
    // Amplitude of the breathing sway, in degrees; none while aiming.
    static constexpr float kIdleSway = 0.01f;
    float idleSway = kIdleSway;
    engine::Quat originalRotation;  // local rotation at start
};
