#include "game/player/autoaiming.h"

#include "game/player/referencefields.h"

AutoAiming::AutoAiming() {
    instance = this;
    field("locked", locked);
    fields().add(referencefields::of("target", target));
    field("targetNull", targetNull);
}
