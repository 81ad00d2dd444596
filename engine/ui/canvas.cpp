/*
 * Publishes the canvas's reference size and sorting order through a table built once, on first
 * use.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& Canvas::publishedFields() {
    using C = Canvas;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, referenceSize),
        FPS_FIELD(C, sortingOrder),
    });
    return table;
}

}  // namespace engine
