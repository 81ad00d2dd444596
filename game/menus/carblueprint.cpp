/*
 * Publishes the shop record's fields to the engine by name; diamondPrice goes under the key
 * "Daimond", so data must use that spelling.
 */
#include "game/menus/carblueprint.h"

#include "engine/objects/referencefields.h"

const engine::FieldTable& CarBluePrint::publishedFields() {
    using C = CarBluePrint;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, name),
        FPS_FIELD(C, index),
        FPS_FIELD(C, price),
        {"Daimond", &C::diamondPrice},
        FPS_FIELD(C, isUnlocked),
        FPS_FIELD(C, lockImage),
        FPS_FIELD(C, weaponIMG),
    });
    return table;
}
