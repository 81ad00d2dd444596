#include "engine/ui/canvas.h"

#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& Canvas::publishedFields() {
    using C = Canvas;
    static const FieldTable table = publish<C>({
        {"referenceSize", &C::referenceSize},
        {"sortingOrder", &C::sortingOrder},
    });
    return table;
}

}  // namespace engine
