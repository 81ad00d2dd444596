/*
 * Publishes the sky name, sun direction and fog distances as fields.
 */
#include "engine/visual/environment.h"

namespace engine {

Environment::Environment() {
    field("sky", sky);
    field("sunDirection", sunDirection);
    field("fogStart", fogStart);
    field("fogEnd", fogEnd);
}

}  // namespace engine
