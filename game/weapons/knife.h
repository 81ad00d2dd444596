// The knife, weapon 0: a melee-only weapon with no ammunition (the selector
// shows no ammunition for it). "Fire1" or "Melee" strikes through the
// player's melee arm; "ThrowGrenade" throws as with any gun.
#pragma once
#include "game/weapons/gunbase.h"

class Knife : public GunBase {
    FPS_COMPONENT(Knife, "knife")
public:
    Knife();
    static const engine::FieldTable& publishedFields() { return sharedFields(); }

    void start() override;
    void update() override;
    void onstart() override;
};
