#include "engine/ui/canvas.h"

#include "engine/ui/uifields.h"

namespace engine {

Canvas::Canvas() {
    fields().add(vec2Field("referenceSize", referenceSize));
    field("sortingOrder", sortingOrder);
}

}  // namespace engine
