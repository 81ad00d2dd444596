// A lock-on box of a character, on its own layer (tagged "HitBox" for the
// body, "Headshot" for the head): what the aim assistance locks on to, and a
// target for hit-scan fire that routes its hits to the owning character.
#pragma once
#include "engine/objects/component.h"

namespace engine {
class SceneObject;
}

namespace enemyai {

class CharacterDamage;

class HitBox : public engine::Component {
    FPS_COMPONENT(HitBox)
public:
    HitBox();
    static const engine::FieldTable& publishedFields();

    float damageMultiplier = 1.0f;

    void ApplyDamage(float damage);

    // The character the box belongs to, and the object that carries its
    // scripts (where the game's bot adapter sits).
    CharacterDamage* owner() const;
    engine::SceneObject* ownerObject() const;

    // A dead body cannot be locked on to.
    void switchOff();
};

}  // namespace enemyai
