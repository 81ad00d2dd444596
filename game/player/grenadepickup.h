// Grenade pickup: one more grenade.
#pragma once
#include "game/player/pickupprop.h"

class grenadepickup : public PickupProp {
    FPS_COMPONENT(grenadepickup)
public:
    grenadepickup() = default;

protected:
    void giveTo(weaponselector& inventory) override;
};
