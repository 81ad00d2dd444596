#include "game/player/raycastfire.h"

#include "game/player/referencefields.h"

raycastfire::raycastfire() {
    instance = this;
    field("playerkillAmount", playerkillAmount);
    fields().add(referencefields::of("currentmuzzle", currentmuzzle));
    fields().add(referencefields::of("hitEffect", hitEffect));
}
