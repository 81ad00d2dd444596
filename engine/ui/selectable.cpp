/*
 * Publishes the switch that usable() tests, so it can be set from outside.
 */
#include "engine/ui/selectable.h"

namespace engine {

Selectable::Selectable() { field("interactable", interactable); }

}  // namespace engine
