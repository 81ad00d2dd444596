/*
 * Publishes the picture on top of the fields Graphic publishes, through one table built on first
 * call.
 */
#include "engine/ui/rawimage.h"

#include "engine/ui/uifields.h"

namespace engine {

const FieldTable& RawImage::publishedFields() {
    using C = RawImage;
    static const FieldTable table = publish<C>({
        {Graphic::publishedFields()},
        FPS_FIELD(C, picture),
    });
    return table;
}

}  // namespace engine
