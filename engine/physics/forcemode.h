// How a push is applied to a rigid body. Force and Acceleration act over the
// next fixed step; Impulse and VelocityChange change the velocity at once.
// Force and Impulse divide by the mass; the other two ignore it.
#pragma once

namespace engine {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
