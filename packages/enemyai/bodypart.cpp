/*
 * Scales a hit on one part by that part's multiplier and passes it to the CharacterDamage looked
 * up through the parents at that moment; without one the hit is dropped.
 */
#include "packages/enemyai/bodypart.h"

#include "engine/objects/sceneobject.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"

namespace enemyai {

const engine::FieldTable& BodyPart::publishedFields() {
    using C = BodyPart;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, damageMultiplier),
    });
    return table;
}

BodyPart::BodyPart() {
    operation("ApplyDamage", [this](const engine::Value& v) {
        // The message carries only an amount, so the part's own position goes in as the
        // attacker's.
        ApplyDamage(v.asFloat(), {}, transform().position(), nullptr, false, false);
    });
}

void BodyPart::ApplyDamage(float damage, engine::Vec3 direction, engine::Vec3 attackerPosition,
                           engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    // With a multiplier of 2, a hit of 30 takes 60 hit points.
    if (CharacterDamage* health = characterDamage())
        health->ApplyDamage(damage * damageMultiplier, direction, attackerPosition, attacker, isPlayer, isExplosion);
}

CharacterAI* BodyPart::characterAI() const { return getComponentInParent<CharacterAI>(); }

CharacterDamage* BodyPart::characterDamage() const { return getComponentInParent<CharacterDamage>(); }

}  // namespace enemyai
