#include "engine/visual/decal.h"

#include "engine/ui/uifields.h"

namespace engine {

Decal::Decal() {
    field("size", size);
    field("colour", colour);
}

}  // namespace engine
