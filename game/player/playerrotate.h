// Turns the player's body left and right from the look axis "Mouse X", easing
// toward the target yaw each frame. The player controller writes `climbing`
// and `ladderforward` every frame; the gameplay manager writes `normalSens`.
// It also decides, alone, what the cursor is: the mouse look while the player
// plays, a free pointer while the game is paused, an overlay is open, or the
// body is away (dead, behind a result panel, or the scene left for a menu).
#pragma once
#include <string>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/core/lookcontroller.h"

class AutoAiming;

// What the two look controllers share.
namespace look {
// The look speed of this frame: slower while "Aim" is held.
float sensitivity(float aimSens, float normalSens);
bool aiming();
// Captures the cursor for the look, or frees it as a visible pointer.
void holdCursor(bool captured);
// This frame's share of the way to the target rotation: faster while kicked
// back, a factor of 1 easing at 25 per second.
float easeStep(float totalOffset, float smoothFactor, float dt);
}  // namespace look

class PlayerRotate : public LookController {
    FPS_COMPONENT(PlayerRotate, "playerrotate")
public:
    static const engine::FieldTable& publishedFields();

    // Brings an angle that went one turn out of range back once, then clamps it.
    static float ClampAngle(float angle, float min, float max);

    void start() override;
    void update() override;
    void onDisable() override;

    // The body was placed facing another way (a level's start): the yaw counts
    // from there, whether or not this controller has started yet.
    void faceFrom(engine::Quat localRotation);

    float sensitivityX = 6.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float rotationX = 0.0f;  // accumulated yaw, degrees
    float aimSens = 2.0f;
    // `normalSens` (LookController) is the look speed while not aiming.
    bool climbing = false;
    float smooth = 0.5f;  // kept for scene files; the easing uses smoothFactor
    // The cursor is free (not the look) this frame.
    bool stop = false;

    // Kickback: scene values, all zero in the game, which leaves it inert.
    float offsetX = 0.0f;
    float totalOffsetX = 0.0f;
    float resetSpeed = 1.0f;
    float resetDelay = 0.0f;
    float maxKickback = 0.0f;
    float smoothFactor = 2.0f;

    engine::Quat tRotation;
    engine::Vec3 ladderforward;
    engine::Quat originalRotation;  // local rotation at start; the ladder resets it
    engine::Quat ladderrotation;

    // May stay empty: then nothing ever holds the body still.
    engine::Ref<AutoAiming> aim_Assist;
};
