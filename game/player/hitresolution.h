// The one way a hit of the player's lands on a character, whatever landed
// it: a bullet or pellet, a blow, a bolt, a rocket's or grenade's blast. It
// is made before the damage (the enemy package's receivers deal it) and sent
// after: the character struck hears the hit's record, and the killing hit is
// the record of its death, which every part that counts kills reads
// (GameEvents::characterDied: the campaign's quota, the team match's credit).
// A kill of a character that is not on the player's side by a bolt or a
// blast is the player's kill (`enemyKilled`); a bullet's kill is announced by
// the hit-scan fire with its feedback, and a blow shows none. A hit that
// strikes the player (a blast of the player's own grenade, say) is the cause
// of the damage the player takes meanwhile, which its death's record names.
#pragma once
#include <optional>

#include "engine/objects/ref.h"
#include "packages/enemyai/attackerrecord.h"
#include "packages/enemyai/hitrecord.h"

namespace engine {
class SceneObject;
}
namespace enemyai {
class CharacterDamage;
}
class PlayerController;

class HitResolution {
public:
    enum class Kind { Bullet, Blow, Bolt, Blast };

    // `victim`: the health the damage reaches, none when `struck` belongs to
    // no character (the damage is still dealt; nothing is reported, but the
    // player struck learns the hit's cause).
    // `struck`: the object hit (a body part, a hit box, a boss's receiver, any
    // collider in a blast's reach). A blast strikes no head.
    HitResolution(enemyai::CharacterDamage* victim, engine::SceneObject& struck, enemyai::AttackerRecordPtr attacker,
                  int weapon, Kind kind);
    // A bolt's or blast's hit: the victim is the health above `struck`.
    HitResolution(engine::SceneObject& struck, enemyai::AttackerRecordPtr attacker, int weapon, Kind kind);
    ~HitResolution();
    HitResolution(const HitResolution&) = delete;
    HitResolution& operator=(const HitResolution&) = delete;

    // After the damage: the record sent, none without a victim. Once; later
    // calls return the same.
    const enemyai::HitRecord* send();

    // The player's kill of a foe: the game's kill event with the player's streak.
    static void announceKill(const enemyai::HitRecord& kill, int streak, bool byBullet);
    // The struck character is not on the player's side.
    static bool foe(const engine::SceneObject& struck);

private:
    engine::SceneObject& struck_;
    Kind kind_;
    std::optional<enemyai::HitReport> report_;
    const enemyai::HitRecord* sent_ = nullptr;
    // The player struck, told the hit until it is sent.
    engine::Ref<PlayerController> player_;
};
