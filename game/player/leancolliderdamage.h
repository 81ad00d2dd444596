// Sits on an extra collider of the player (the one that leans out past cover
// at the side of the head) and hands the damage of whatever hits it to the
// player controller above it. Enemy shots find it as the player's receiver.
// The collider reaches out only while the player leans out to fire (the peek
// control held); standing in cover, the body's own capsule is all there is.
#pragma once
#include "engine/objects/component.h"
#include "packages/enemyai/playerhooks.h"

class LeanColliderDamage : public engine::Component, public enemyai::PlayerDamageReceiver {
    FPS_COMPONENT(LeanColliderDamage)
public:
    LeanColliderDamage();

    void update() override;

    void ApplyDamage(float damage);
    // An enemy shot, blow or projectile that met this collider.
    void Damage(float damage) override { ApplyDamage(damage); }
    // The same with the hit's record, which the player's death names.
    void takeHit(float damage, const enemyai::HitRecord& hit) override;
};
