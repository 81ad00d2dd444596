/*
 * Publishes the mark's fields and takes its normal from the transform, so turning the object turns
 * the mark.
 */
#include "game/player/impactdecal.h"

#include "engine/objects/transform.h"

const engine::FieldTable& ImpactDecal::publishedFields() {
    using C = ImpactDecal;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, size),
        FPS_FIELD(C, surface),
    });
    return table;
}

engine::Vec3 ImpactDecal::normal() const { return transform().up(); }
