// The player's weapon inventory. For now only the hide flag the player
// controller raises on a ladder; the weapon-switching issue fills in the
// weapon list, ammunition, grenades, the switch sequences and the inventory
// grid, keeping this class and its names.
#pragma once
#include "engine/objects/component.h"

class weaponselector : public engine::Component {
    FPS_COMPONENT(weaponselector)
public:
    weaponselector();

    // Written every frame by the player controller: true while climbing.
    bool hideweapons = false;
};
