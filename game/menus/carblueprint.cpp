#include "game/menus/carblueprint.h"

#include "engine/objects/referencefields.h"

const engine::FieldTable& CarBluePrint::publishedFields() {
    using C = CarBluePrint;
    static const engine::FieldTable table = engine::publish<C>({
        {"name", &C::name},
        {"index", &C::index},
        {"price", &C::price},
        {"Daimond", &C::Daimond},
        {"isUnlocked", &C::isUnlocked},
        {"lockImage", &C::lockImage},
        {"weaponIMG", &C::weaponIMG},
    });
    return table;
}
