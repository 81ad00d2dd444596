// Weapon pickup prop: records that the player owns weapon `weaponNumber`.
#pragma once
#include "game/player/pickupprop.h"

class TriggerWeapon : public PickupProp {
    FPS_COMPONENT(TriggerWeapon)
public:
    static const engine::FieldTable& publishedFields();

    int weaponNumber = 0;

protected:
    void giveTo(WeaponSelector& inventory) override;
};
