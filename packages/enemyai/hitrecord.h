// One hit on a character, whatever landed it: a bullet or pellet of the
// player, a blow, a bolt, an explosion, a bot's shot. It says who landed it,
// on whom, with which weapon, where, and whether it was the hit that used up
// the character's last hit points. Whoever deals the damage reports each hit
// once, after its damage, through HitReport; the character's HitListeners
// hear it there, and the killing hit is the record of the character's death
// (DeathSteps), which the game credits kills from.
#pragma once
#include "packages/enemyai/attackerrecord.h"

namespace engine {
class SceneObject;
}

namespace enemyai {

class CharacterDamage;

struct HitRecord {
    // The weapon number of what belongs to no weapon (a thrown grenade, a shot of an unknown gun).
    static constexpr int kNoWeapon = -1;

    // Who landed it; none when the shooter carries no record.
    AttackerRecordPtr attacker;
    // The character struck: the object of its health (the player's: the object
    // that took the damage). Valid while the report is delivered.
    engine::SceneObject* victim = nullptr;
    int weapon = kNoWeapon;
    // The part struck (a body part, a hit box, a boss's receiver, a collider in a blast's reach), or none.
    engine::SceneObject* bodyPart = nullptr;
    bool headShot = false;
    // This hit used up the last hit points.
    bool kill = false;
};

// Lands one hit: made before the damage (it notes whether the character
// still had hit points), sent after it.
class HitReport {
public:
    HitReport(CharacterDamage& victim, HitRecord record);

    // Completes the record (victim, kill) and tells the victim's listeners.
    // Once; later calls return the record sent.
    const HitRecord& send();

private:
    CharacterDamage& victim_;
    HitRecord record_;
    bool hadHitPoints_;
    bool sent_ = false;
};

}  // namespace enemyai
