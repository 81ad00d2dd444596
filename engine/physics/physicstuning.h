// Tolerances and defaults of our physics layer, in one place.
#pragma once
#include "engine/math/vec3.h"

namespace engine {

inline constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
// Bullet cannot simulate a body without mass; a zero mass is taken as this.
inline constexpr float kMinimumMass = 1e-4f;
// Contacts closer than this count as touching (overlaps, triggers, explosion reach).
inline constexpr float kTouchTolerance = 1e-3f;
// Slack around the world box that ends unlimited rays.
inline constexpr float kRayMargin = 1.0f;
// Colliders built since the last rebuild of the broadphase tree that call for another.
inline constexpr int kTreeRebuildAfter = 256;
// Closest-hit casts go out in pieces: the first this long, each next one this many times longer.
inline constexpr float kFirstRayPiece = 16.0f;
inline constexpr float kRayPieceGrowth = 4.0f;

// A ray looking for its nearest hit skips a shape whose box it enters farther
// than this beyond the nearest hit so far: far more than a cast's own error.
inline constexpr float kRayCullSlack = 0.01f;

// Character mover: a surface hit at a grazing angle closer than this (as a
// cosine) to the motion is moved along, not stopped at.
inline constexpr float kMoverParallel = 1e-3f;
inline constexpr int kMoverDepenetrationRounds = 4;
inline constexpr float kMoverPenetrationSlop = 1e-3f;
inline constexpr int kMoverSlideIterations = 4;
inline constexpr float kMoverMinimumMove = 1e-5f;
// Shapes whose own boxes stay this far apart cannot meet in a walker's sweep
// or overlap test (Bullet's casts stop 0.001 short of a surface).
inline constexpr float kMoverApartGap = 0.01f;
// How far below, in skin widths, a walker that stood on the ground feels for it again.
inline constexpr float kMoverGroundProbeSkins = 3.0f;

}  // namespace engine
