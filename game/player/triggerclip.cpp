/*
 * Works out which weapon a clip feeds and how much, then hands both to the selector's PickAmmo.
 * hasSomethingFor and giveTo each ask the selector again, so nothing about the weapon in hand is
 * remembered between them.
 */
#include "game/player/triggerclip.h"

#include "game/player/weaponselector.h"

namespace {

// The reserve of a weapon that shows no ammunition (melee).
constexpr int kNoAmmunition = -1;

}  // namespace

const engine::FieldTable& TriggerClip::publishedFields() {
    using C = TriggerClip;
    static const engine::FieldTable table = engine::publish<C>({
        {PickupProp::publishedFields()},
        FPS_FIELD(C, weaponNumber),
        FPS_FIELD(C, ammo),
        FPS_FIELD(C, ammoByWeapon),
    });
    return table;
}

int TriggerClip::weaponFor(const WeaponSelector& inv) const {
    return weaponNumber == kWeaponInHand ? inv.activeWeapon() : weaponNumber;
}

int TriggerClip::amountFor(int weapon) const {
    if (weaponNumber != kWeaponInHand) return ammo;
    // With entries {0, 12}, weapon 1 gets 12 and weapon 5 falls back to ammo; weapon 0 gets a real
    // 0, not the fallback.
    if (weapon >= 0 && weapon < static_cast<int>(ammoByWeapon.size())) return ammoByWeapon[static_cast<size_t>(weapon)];
    return ammo;
}

bool TriggerClip::hasSomethingFor(const WeaponSelector& inv) const {
    if (weaponNumber != kWeaponInHand) return true;
    const int weapon = weaponFor(inv);
    // reserve also answers -1 for a number outside its list, so such a weapon is refused like a
    // melee one.
    return inv.reserve(weapon) != kNoAmmunition && amountFor(weapon) > 0;
}

void TriggerClip::giveTo(WeaponSelector& inv) {
    const int weapon = weaponFor(inv);
    inv.PickAmmo(weapon, amountFor(weapon));
}
