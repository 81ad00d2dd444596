/*
 * Publishes the picture and fill after the inherited graphic fields, and limits the fill on
 * reading: 1.3 gives 1, -0.2 gives 0.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& Image::publishedFields() {
    using C = Image;
    static const FieldTable table = publish<C>({
        {Graphic::publishedFields()},
        FPS_FIELD(C, picture),
        FPS_FIELD(C, fillAmount),
    });
    return table;
}

float Image::clampedFill() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

}  // namespace engine
