// Conversions between our math types and Bullet's (both use float).
#pragma once
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace engine {

// Plain component copies with no change of axes or units.
inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
// Bullet's fourth vector component is padding here and is dropped.
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}; }
// btTransform takes the rotation first, hence the swapped arguments. It carries no scale, which
// has to go into the shape.
inline btTransform makeBtTransform(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }

}  // namespace engine
