// How the enemy AI package reaches the player without knowing the game: the
// game's player components implement these, and the package finds them on the
// object it hit (or its ancestors) with getComponentInParent.
#pragma once
#include <string>

#include "packages/enemyai/hitrecord.h"

namespace engine {
class Transform;
}

namespace enemyai {

// Takes the damage of an enemy shot, blow or projectile.
class PlayerDamageReceiver {
public:
    virtual ~PlayerDamageReceiver() = default;
    virtual void Damage(float damage) = 0;
    // The same damage with the hit's record (who landed it, with which
    // weapon, the part struck), so the player's death can name its cause. A
    // receiver that keeps no records takes the damage alone.
    virtual void takeHit(float damage, const HitRecord& hit) {
        static_cast<void>(hit);
        Damage(damage);
    }
};

// Hears who attacked the player, before the damage is applied.
class AttackerListener {
public:
    virtual ~AttackerListener() = default;
    virtual void KilledBy(const std::string& killerName, int Id) = 0;
};

// Shows the player where a shot that struck came from, before its damage:
// told the shooter, or none when it is gone (a rocket outlives its launcher).
class HitDirectionListener {
public:
    virtual ~HitDirectionListener() = default;
    virtual void AttackerDirection(engine::Transform* attacker) = 0;
};

}  // namespace enemyai
