/*
 * Scales damage landing on a lock-on box and hands it to the CharacterDamage found by a parent
 * lookup, which is repeated on each call rather than cached.
 */
#include "packages/enemyai/hitbox.h"

#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "packages/enemyai/characterdamage.h"

namespace enemyai {

const engine::FieldTable& HitBox::publishedFields() {
    using C = HitBox;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, damageMultiplier),
    });
    return table;
}

HitBox::HitBox() {
    operation("ApplyDamage", [this](const engine::Value& v) { ApplyDamage(v.asFloat()); });
}

void HitBox::ApplyDamage(float damage) {
    // With a multiplier of 1.5, damage of 10 reaches the character as 15; with no owner the call
    // does nothing.
    if (CharacterDamage* health = owner()) health->ApplyDamage(damage * damageMultiplier);
}

CharacterDamage* HitBox::owner() const { return getComponentInParent<CharacterDamage>(); }

engine::SceneObject* HitBox::ownerObject() const {
    CharacterDamage* health = owner();
    return health ? &health->object() : nullptr;
}

void HitBox::switchOff() {
    // Disables the colliders and leaves the component in place, so owner() still answers
    // afterwards.
    for (engine::Collider* c : object().getComponents<engine::Collider>()) c->setEnabled(false);
}

}  // namespace enemyai
