/*
 * Sets the weapon's flag in the selector's HaveWeapons, which the weapons panel consults when it
 * decides what to offer. giveTo itself neither switches weapon nor adds ammunition, and a number
 * outside the list changes nothing.
 */
#include "game/player/triggerweapon.h"

#include <string>

#include "engine/log/log.h"
#include "game/player/weaponselector.h"

const engine::FieldTable& TriggerWeapon::publishedFields() {
    using C = TriggerWeapon;
    static const engine::FieldTable table = engine::publish<C>({
        {PickupProp::publishedFields()},
        FPS_FIELD(C, weaponNumber),
    });
    return table;
}

void TriggerWeapon::giveTo(WeaponSelector& inv) {
    if (weaponNumber < 0 || weaponNumber >= static_cast<int>(inv.HaveWeapons.size())) {
        engine::Log::error("TriggerWeapon: there is no weapon " + std::to_string(weaponNumber));
        return;
    }
    inv.HaveWeapons[static_cast<size_t>(weaponNumber)] = true;
}
