/*
 * Adds one grenade to the selector's count, which stops at its numeric limit instead of wrapping.
 */
#include "game/player/grenadepickup.h"

#include "engine/math/saturating.h"
#include "game/player/weaponselector.h"

void GrenadePickup::giveTo(WeaponSelector& inv) { inv.grenade = engine::saturatingAdd(inv.grenade, 1); }
