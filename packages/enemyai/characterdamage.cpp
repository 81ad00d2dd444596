/*
 * Takes damage off the hit points at once but leaves dying to lateUpdate, so hits that landed
 * earlier in the frame all count. Reported hits come separately through noteHit, which remembers
 * the last named attacker for a death without a killing hit. Both ways to a death record meet in
 * recordDeath, whose flag lets the death steps run once.
 */
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemynames.h"

#include <limits>

#include "engine/objects/sceneobject.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/deathsteps.h"
#include "packages/enemyai/hitrecord.h"

namespace enemyai {

const engine::FieldTable& CharacterDamage::publishedFields() {
    using C = CharacterDamage;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, hitPoints),
        FPS_FIELD(C, lastHitByPlayer),
        FPS_FIELD(C, lastHitByExplosion),
    });
    return table;
}

CharacterDamage::CharacterDamage() {
    operation("ApplyDamage", [this](const engine::Value& v) { ApplyDamage(v.asFloat()); });
    // The game's generic damage message: melee blows and explosions send it
    // to the hit object and its ancestors.
    operation(EnemyNames::kDamageMessage, [this](const engine::Value& v) { ApplyDamage(v.asFloat()); });
}

bool CharacterDamage::isDead() const {
    const DeadBody* body = getComponent<DeadBody>();
    return body && body->isDead();
}

void CharacterDamage::ApplyDamage(float damage, engine::Vec3, engine::Vec3 attackerPosition, engine::Transform*,
                                  bool isPlayer, bool isExplosion) {
    if (isDead()) return;
    take(damage);
    lastAttackerPosition = attackerPosition;
    lastAttackerKnown = true;
    lastHitByPlayer = isPlayer;
    lastHitByExplosion = isExplosion;
}

void CharacterDamage::ApplyDamage(float damage) {
    if (isDead()) return;
    take(damage);
    // Clears what an earlier hit left, or the AI would go and search at a stale position.
    lastAttackerKnown = false;
    lastHitByPlayer = false;
    lastHitByExplosion = false;
}

void CharacterDamage::take(float damage) {
    hitPoints -= damage;
    // Stops at the maximum instead of wrapping to 0; the AI notices hits by comparing this count
    // with the one it last saw.
    if (hitsTaken < std::numeric_limits<unsigned>::max()) ++hitsTaken;
}

void CharacterDamage::lateUpdate() {
    if (hasHitPointsLeft()) return;
    if (DeadBody* body = getComponent<DeadBody>()) body->die();
}

void CharacterDamage::noteHit(const HitRecord& hit) {
    // A hit without an attacker leaves the earlier attacker and weapon together as a pair.
    if (hit.attacker) {
        lastAttacker_ = hit.attacker;
        lastWeapon_ = hit.weapon;
    }
    if (hit.kill) recordDeath(hit);
}

void CharacterDamage::recordDeathOnce() {
    if (deathRecorded_) return;
    recordDeath(unreportedDeath());
}

HitRecord CharacterDamage::unreportedDeath() const {
    HitRecord death;
    death.attacker = lastAttacker_;
    death.weapon = lastAttacker_ ? lastWeapon_ : HitRecord::kNoWeapon;
    death.victim = &object();
    death.kill = true;
    return death;
}

void CharacterDamage::recordDeath(const HitRecord& death) {
    if (deathRecorded_) return;
    // Set before the steps run, so a step that leads back here returns at once.
    deathRecorded_ = true;
    DeathSteps::current().run(death);
}

}  // namespace enemyai
