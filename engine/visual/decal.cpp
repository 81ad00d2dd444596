/*
 * Publishes the mark's edge length and colour through one table built on first call.
 */
#include "engine/visual/decal.h"

#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& Decal::publishedFields() {
    using C = Decal;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, size),
        FPS_FIELD(C, colour),
    });
    return table;
}

}  // namespace engine
