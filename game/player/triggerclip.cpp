/*
 * Hands its configured cartridges to the selector, whose PickAmmo checks the weapon number.
 */
#include "game/player/triggerclip.h"

#include "game/player/weaponselector.h"

TriggerClip::TriggerClip() {
    field("weaponNumber", weaponNumber);
    field("ammo", ammo);
}

void TriggerClip::giveTo(weaponselector& inv) { inv.PickAmmo(weaponNumber, ammo); }
