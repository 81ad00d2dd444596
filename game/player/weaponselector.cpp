#include "game/player/weaponselector.h"

weaponselector::weaponselector() { field("hideweapons", hideweapons); }
