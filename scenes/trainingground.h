// "corridors": a small training ground to try the player's body end to end.
// One straight corridor along +Z from the spawn point: a step, a stretch of
// low ceiling that has to be crouched under, a wall with a ladder up to a
// ledge, and past the ledge a deep pit whose fall hurts.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/scene.h"

namespace trainingground {

// Where the layout puts things, for tests and input scripts that walk it.
// On the floor, facing down the corridor.
inline constexpr engine::Vec3 kSpawn{0, 0, 0};
inline constexpr float kStepStartZ = 6.0f;
inline constexpr float kStepHeight = 0.25f;
inline constexpr float kLowCeilingStartZ = 12.0f;
inline constexpr float kLowCeilingEndZ = 14.0f;
inline constexpr float kLowCeilingHeight = 1.4f;
inline constexpr float kLadderWallZ = 22.0f;
inline constexpr float kLedgeHeight = 4.0f;
inline constexpr float kLedgeEndZ = 32.0f;
// A walk off the ledge falls this far: well over two seconds in the air.
inline constexpr float kPitFloorY = -50.0f;

}  // namespace trainingground

void buildTrainingGround(engine::Scene& scene);
