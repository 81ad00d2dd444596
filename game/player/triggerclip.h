// Ammunition pickup: adds `ammo` reserve cartridges to weapon `weaponNumber`.
#pragma once
#include "game/player/pickupprop.h"

class TriggerClip : public PickupProp {
    FPS_COMPONENT(TriggerClip)
public:
    TriggerClip();

    int weaponNumber = 0;
    int ammo = 0;

protected:
    void giveTo(weaponselector& inventory) override;
};
