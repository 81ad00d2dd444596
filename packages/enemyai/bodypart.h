// One damageable part of a character (the body, the head "NeckHead"): a
// collider tagged "Flesh" whose hits reach the character's health scaled by
// `damageMultiplier`. The player's hit resolution and explosions call it; it
// names the character AI it belongs to, whose faction and enabled flag the
// game checks before it shoots at the part.
#pragma once
#include "engine/math/vec3.h"
#include "engine/objects/component.h"

namespace enemyai {

class CharacterAI;
class CharacterDamage;

class BodyPart : public engine::Component {
    FPS_COMPONENT(BodyPart)
public:
    BodyPart();
    static const engine::FieldTable& publishedFields();

    float damageMultiplier = 1.0f;

    void ApplyDamage(float damage, engine::Vec3 direction, engine::Vec3 attackerPosition, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion);

    // The owning character's pieces (on this object or an ancestor); null when the part has no character.
    CharacterAI* characterAI() const;
    CharacterDamage* characterDamage() const;
};

}  // namespace enemyai
