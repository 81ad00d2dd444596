/*
 * Publishes the string and the font size after the fields Graphic publishes, in one table.
 */
#include "engine/ui/text.h"

namespace engine {

const FieldTable& Text::publishedFields() {
    using C = Text;
    static const FieldTable table = publish<C>({
        {Graphic::publishedFields()},
        FPS_FIELD(C, text),
        FPS_FIELD(C, fontSize),
    });
    return table;
}

}  // namespace engine
