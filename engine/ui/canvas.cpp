/*
 * Publishes the canvas's layout size and draw order as named fields.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/uifields.h"

namespace engine {

Canvas::Canvas() {
    field("referenceSize", referenceSize);
    field("sortingOrder", sortingOrder);
}

}  // namespace engine
