// The tags and object names the game reads off this package's characters.
// Scenes and the game's hit resolution rely on these exact texts.
#pragma once
#include <string>

namespace enemyai {

struct EnemyNames {
    // Body parts: the wave spawner counts objects with this tag as living enemies.
    static inline const std::string kFleshTag = "Flesh";
    // Lock-on hit boxes of the body and of the head.
    static inline const std::string kHitBoxTag = "HitBox";
    static inline const std::string kHeadshotTag = "Headshot";
    // A boss's damage-receiving parts.
    static inline const std::string kEnemyTag = "Enemy";
    // The head part: a kill through it is a head shot.
    static inline const std::string kHeadPartName = "NeckHead";
    // The named message that carries a damage amount (one float) to whatever
    // answers it on a hit object or its ancestors: characters and the player.
    static inline const std::string kDamageMessage = "Damage";
};

}  // namespace enemyai
