/*
 * Unpacks a damage record into a call on the owning character's health, leaving the amount
 * unscaled; without an owner the damage is dropped.
 */
#include "packages/enemyai/bossdamagereceiver.h"

#include "engine/objects/sceneobject.h"
#include "packages/enemyai/characterdamage.h"

namespace enemyai {

BossDamageReceiver::BossDamageReceiver() {
    operation("TakeDamage", [this](const engine::Value& v) { TakeDamage(BossDamage{v.asFloat(), {}}); });
}

void BossDamageReceiver::TakeDamage(const BossDamage& damage) {
    CharacterDamage* health = owner();
    if (!health) return;
    engine::Transform* sender = damage.sender.get();
    if (!sender) {
        // No sender means no direction or origin to pass on.
        health->ApplyDamage(damage.amount);
        return;
    }
    engine::Vec3 from = sender->position();
    // The direction runs from the sender towards this part.
    health->ApplyDamage(damage.amount, (transform().position() - from).normalized(), from, sender, false, false);
}

CharacterDamage* BossDamageReceiver::owner() const { return getComponentInParent<CharacterDamage>(); }

}  // namespace enemyai
