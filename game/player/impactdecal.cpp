/*
 * Publishes the mark's fields and reads its normal from the object's current transform.
 */
#include "game/player/impactdecal.h"

#include "engine/objects/transform.h"

ImpactDecal::ImpactDecal() {
    field("size", size);
    field("surface", surface);
}

engine::Vec3 ImpactDecal::normal() const { return transform().up(); }
