/*
 * Publishes only interactable; the hover and press flags stay out of the table.
 */
#include "engine/ui/selectable.h"

namespace engine {

const FieldTable& Selectable::publishedFields() {
    using C = Selectable;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, interactable),
    });
    return table;
}

}  // namespace engine
