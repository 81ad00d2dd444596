#include "engine/visual/decal.h"

#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& Decal::publishedFields() {
    using C = Decal;
    static const FieldTable table = publish<C>({
        {"size", &C::size},
        {"colour", &C::colour},
    });
    return table;
}

}  // namespace engine
