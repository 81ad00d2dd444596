// How the enemy AI package reaches the player without knowing the game: the
// game's player components implement these, and the package finds them on the
// object it hit (or its ancestors) with getComponentInParent.
#pragma once
#include <string>

namespace enemyai {

// Takes the damage of an enemy shot, blow or projectile.
class PlayerDamageReceiver {
public:
    virtual ~PlayerDamageReceiver() = default;
    virtual void Damage(float damage) = 0;
};

// Hears who attacked the player, before the damage is applied.
class AttackerListener {
public:
    virtual ~AttackerListener() = default;
    virtual void KilledBy(const std::string& killerName, int Id) = 0;
};

}  // namespace enemyai
