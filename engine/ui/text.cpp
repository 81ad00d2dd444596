#include "engine/ui/text.h"

namespace engine {

const FieldTable& Text::publishedFields() {
    using C = Text;
    static const FieldTable table = publish<C>({
        {Graphic::publishedFields()},
        {"text", &C::text},
        {"fontSize", &C::fontSize},
    });
    return table;
}

}  // namespace engine
