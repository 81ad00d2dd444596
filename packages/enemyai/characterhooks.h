// How the package calls back into the game about one of its characters: game
// components on the character's object implement these (the team-match bot
// adapter implements both), and the package finds them there with getComponents.
#pragma once
#include "packages/enemyai/hitrecord.h"

namespace enemyai {

// Told of the character's death twice: when its health check finds the hit
// points used up, and again when its body is removed. A listener that must
// act once keeps its own flag.
class DeathListener {
public:
    virtual ~DeathListener() = default;
    virtual void Dead() = 0;
};

// Told of every hit on the character, once per hit, after its damage: the
// player's bullets, blows, bolts and explosions and every shot of this
// package report it (see HitRecord).
class HitListener {
public:
    virtual ~HitListener() = default;
    virtual void hitTaken(const HitRecord& hit) = 0;
};

}  // namespace enemyai
