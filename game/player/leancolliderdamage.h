// Sits on an extra collider of the player (the one that leans out of cover)
// and hands the damage of whatever hits it to the player controller above it.
#pragma once
#include "engine/objects/component.h"

class LeanColliderDamage : public engine::Component {
    FPS_COMPONENT(LeanColliderDamage)
public:
    LeanColliderDamage();

    void ApplyDamage(float damage);
};
