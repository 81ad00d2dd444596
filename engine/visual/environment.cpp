#include "engine/visual/environment.h"

namespace engine {

const FieldTable& Environment::publishedFields() {
    using C = Environment;
    static const FieldTable table = publish<C>({
        {"sky", &C::sky},
        {"sunDirection", &C::sunDirection},
        {"fogStart", &C::fogStart},
        {"fogEnd", &C::fogEnd},
    });
    return table;
}

}  // namespace engine
