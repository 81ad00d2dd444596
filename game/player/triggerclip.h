// Ammunition pickup: adds `ammo` reserve cartridges to weapon `weaponNumber`.
// A clip for the weapon in hand (`weaponNumber` = kWeaponInHand) gives that
// weapon its entry of `ammoByWeapon` (by weapon number), else `ammo`; with a
// weapon that carries no ammunition in hand (the knife) it stays where it is.
#pragma once
#include <vector>

#include "game/player/pickupprop.h"

class TriggerClip : public PickupProp {
    FPS_COMPONENT(TriggerClip)
public:
    static constexpr int kWeaponInHand = -1;

    static const engine::FieldTable& publishedFields();

    int weaponNumber = 0;
    int ammo = 0;
    std::vector<int> ammoByWeapon;

protected:
    bool hasSomethingFor(const WeaponSelector& inventory) const override;
    void giveTo(WeaponSelector& inventory) override;

private:
    int weaponFor(const WeaponSelector& inventory) const;
    int amountFor(int weapon) const;
};
