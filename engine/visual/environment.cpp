/*
 * Publishes the sky name, the sun direction and both fog distances through one table built on
 * first call.
 */
#include "engine/visual/environment.h"

namespace engine {

const FieldTable& Environment::publishedFields() {
    using C = Environment;
    static const FieldTable table = publish<C>({
        FPS_FIELD(C, sky),
        FPS_FIELD(C, sunDirection),
        FPS_FIELD(C, fogStart),
        FPS_FIELD(C, fogEnd),
    });
    return table;
}

}  // namespace engine
