// Grenade pickup: one more grenade.
#pragma once
#include "game/player/pickupprop.h"

// Supplies only the reward, through giveTo; the rest of the pickup's behaviour comes from
// PickupProp.
class GrenadePickup : public PickupProp {
    FPS_COMPONENT(GrenadePickup, "grenadepickup")
public:
    GrenadePickup() = default;

protected:
    void giveTo(WeaponSelector& inventory) override;
};
