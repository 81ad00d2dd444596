#include "game/campaign/killeffects.h"

#include "game/player/referencefields.h"

killEffects::killEffects() {
    instance = this;
    fields().add(referencefields::of("killText", killText));
    fields().add(referencefields::of("DoubleEffect", DoubleEffect));
    fields().add(referencefields::of("appricationObject", appricationObject));
}
