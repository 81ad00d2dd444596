// What a character becomes when its hit points are used up: it stops being
// a target, stops moving and shooting, its lock-on boxes go and its parts
// stop catching bullets (they keep their "Flesh" tag, so the wave spawner
// counts the body until it is removed). The death's record reaches the death
// steps once (at the killing hit, or here when no reported hit killed it);
// the death listeners on the object hear Dead() now and again when the body
// is removed, `removeDelay` seconds later (a boss's removal completes the level).
#pragma once
#include "engine/objects/component.h"
#include "engine/sequences/sequence.h"
#include "packages/enemyai/attackerrecord.h"

namespace enemyai {

class DeadBody : public engine::Component {
    FPS_COMPONENT(DeadBody)
public:
    static const engine::FieldTable& publishedFields();

    float removeDelay = 5.0f;
    // Set by the campaign's death step once this enemy has called the boss.
    bool tempSpawnBoss = false;
    // The team-match bot record this character plays, set by the game (the
    // aim assistance shows its name); empty for campaign enemies.
    AttackerRecordPtr botRecord;

    bool isDead() const { return dead_; }
    // The death step; later calls do nothing.
    void die();

private:
    void becomeBody();
    void reportDead();
    engine::Sequence removeAfterDelay();

    bool dead_ = false;
};

}  // namespace enemyai
