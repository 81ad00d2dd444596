// A character's health. Every damage source of the game ends here: body
// parts and hit boxes scale their hits, the boss receiver passes its record's
// amount, the "Damage" message (melee, explosions) applies its amount as it
// is. The health check at the end of each frame turns a character whose hit
// points are used up into a dead body; the team-match adapter sets
// `hitPoints` when a bot starts.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "packages/enemyai/attackerrecord.h"

namespace enemyai {

struct HitRecord;

class CharacterDamage : public engine::Component {
    FPS_COMPONENT(CharacterDamage)
public:
    CharacterDamage();
    static const engine::FieldTable& publishedFields();

    float hitPoints = 100.0f;

    // What the last damage was; the AI turns to an attacker it could not see.
    engine::Vec3 lastAttackerPosition{};
    bool lastAttackerKnown = false;  // the last hit came with its attacker's position
    bool lastHitByPlayer = false;
    bool lastHitByExplosion = false;
    unsigned hitsTaken = 0;

    // A dead body takes no more damage.
    void ApplyDamage(float damage, engine::Vec3 direction, engine::Vec3 attackerPosition, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion);
    void ApplyDamage(float damage);

    bool hasHitPointsLeft() const { return hitPoints > 0.0f; }
    bool isDead() const;

    // The health check: after every hit of the frame has landed, so the game
    // has written its attacker records before the death is reported.
    void lateUpdate() override;

    // A reported hit, after its damage (HitReport): its attacker is the one a
    // later unreported death names, and the killing hit is the death's record.
    void noteHit(const HitRecord& hit);
    // The character became a body: the death's record goes to the death steps
    // now unless its killing hit already took it there.
    void recordDeathOnce();
    // The record of a death no reported hit caused: it names the last
    // attacker a reported hit named, and that hit's weapon, if any.
    HitRecord unreportedDeath() const;

private:
    void take(float damage);
    void recordDeath(const HitRecord& death);

    AttackerRecordPtr lastAttacker_;
    int lastWeapon_ = -1;
    bool deathRecorded_ = false;
};

}  // namespace enemyai
