#include "game/player/grenadepickup.h"

#include "game/player/weaponselector.h"

void grenadepickup::giveTo(weaponselector& inv) { inv.grenade += 1; }
