// The ray a camera casts through a viewport point is the physics ray, so it
// goes straight into Physics::raycast.
#pragma once
#include "engine/physics/raycasthit.h"

namespace engine {

using ViewRay = Ray;

}  // namespace engine
