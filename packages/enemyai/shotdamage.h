// What an enemy shot or projectile does to what it hit. The player hears who
// attacked, and is shown where from, before the damage lands, and takes the
// damage with the hit's record; a character or boss of another faction takes
// the damage and then hears the hit's record (the shooter's attacker record,
// its weapon, the part struck); the shooter's own faction takes nothing.
#pragma once
#include "engine/math/vec3.h"
#include "engine/physics/raycasthit.h"
#include "packages/enemyai/attackerrecord.h"
#include "packages/enemyai/hitrecord.h"

namespace engine {
class Transform;
}

namespace enemyai {

struct ShotSource {
    int faction = 0;
    AttackerRecordPtr attacker;
    engine::Transform* shooter = nullptr;  // may be gone (a projectile outlives its shooter)
    engine::Vec3 origin{};
    engine::Vec3 direction{};
    // The weapon number the shot's hit records carry.
    int weapon = HitRecord::kNoWeapon;
};

enum class ShotOutcome { Nothing, Player, Character, Boss, Friend };

struct ShotDamage {
    static ShotOutcome apply(const engine::RaycastHit& hit, float damage, const ShotSource& source);
};

}  // namespace enemyai
