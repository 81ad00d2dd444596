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

// Character mover: a surface hit at a grazing angle closer than this (as a
// cosine) to the motion is moved along, not stopped at.
inline constexpr float kMoverParallel = 1e-3f;
inline constexpr int kMoverDepenetrationRounds = 4;
inline constexpr float kMoverPenetrationSlop = 1e-3f;
inline constexpr int kMoverSlideIterations = 4;
inline constexpr float kMoverMinimumMove = 1e-5f;
// How far below, in skin widths, a walker that stood on the ground feels for it again.
inline constexpr float kMoverGroundProbeSkins = 3.0f;

}  // namespace engine
