// A boss's damage-receiving part (tagged "Enemy"): takes the damage record
// of the player's hit-scan fire and of enemy shots and passes its amount to
// the boss's health as it is.
#pragma once
#include "engine/objects/component.h"
#include "packages/enemyai/bossdamage.h"

namespace enemyai {

class CharacterDamage;

class BossDamageReceiver : public engine::Component {
    FPS_COMPONENT(BossDamageReceiver)
public:
    BossDamageReceiver();

    void TakeDamage(const BossDamage& damage);

    CharacterDamage* owner() const;
};

}  // namespace enemyai
