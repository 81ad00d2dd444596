// How the package calls back into the game about one of its characters: game
// components on the character's object implement these (the team-match bot
// adapter implements both), and the package finds them there with getComponents.
#pragma once
#include "packages/enemyai/attackerrecord.h"

namespace enemyai {

// Told of the character's death twice: when its health check finds the hit
// points used up, and again when its body is removed. A listener that must
// act once keeps its own flag.
class DeathListener {
public:
    virtual ~DeathListener() = default;
    virtual void Dead() = 0;
};

// Told of the attacker record carried by every shot or projectile of this
// package that hits the character, after its damage.
class AttackerMemory {
public:
    virtual ~AttackerMemory() = default;
    virtual void rememberAttacker(const AttackerRecordPtr& attacker) = 0;
};

}  // namespace enemyai
