#include "game/menus/carblueprint.h"

#include "game/core/referencefields.h"

CarBluePrint::CarBluePrint() {
    field("name", name);
    field("index", index);
    field("price", price);
    field("Daimond", Daimond);
    field("isUnlocked", isUnlocked);
    fields().add(referencefields::of("lockImage", lockImage));
    fields().add(referencefields::of("weaponIMG", weaponIMG));
}
