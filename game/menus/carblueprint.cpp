#include "game/menus/carblueprint.h"

#include "engine/objects/referencefields.h"

CarBluePrint::CarBluePrint() {
    field("name", name);
    field("index", index);
    field("price", price);
    field("Daimond", diamondPrice);
    field("isUnlocked", isUnlocked);
    field("lockImage", lockImage);
    field("weaponIMG", weaponIMG);
}
