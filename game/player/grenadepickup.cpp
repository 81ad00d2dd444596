/*
 * Adds one grenade with a saturating sum, so a full count cannot wrap around.
 */
#include "game/player/grenadepickup.h"

#include "engine/math/saturating.h"
#include "game/player/weaponselector.h"

void grenadepickup::giveTo(weaponselector& inv) { inv.grenade = engine::saturatingAdd(inv.grenade, 1); }
